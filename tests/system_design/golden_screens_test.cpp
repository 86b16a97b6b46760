// The whole system design menu.
#include <gtest/gtest.h>

#include "design_fixture.h"
#include "support/screen_picture.h"

namespace vela::test {
namespace {

class DesignScreens : public DesignTest, public ::testing::Test {};

TEST_F(DesignScreens, Menu) {
  run();
  EXPECT_TRUE(shows_screen(p.screen(), R"(
ONLINE: Vented/Sealed System Design   VELA                     ESCAPE: Main Menu
────────────────────────────────────────────────────────────────────────────────

                1. Sealed System Design

                2. Vented System Design

                3. RETURN to MAIN MENU










Select option > _
────────────────────────────────────────────────────────────────────────────────
To select: type a number from 1 to 3 and press ENTER (◄──┘) key
To erase: use BACK SPACE key (◄──)
To correct: use cursor left (◄-) and right keys (-►))"));
}

}  // namespace
}  // namespace vela::test
