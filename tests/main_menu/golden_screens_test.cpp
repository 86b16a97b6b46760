// The whole main menu screen, its clock included.
#include "main_menu/main_menu.h"

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/screen_picture.h"

namespace vela {
namespace {

class MainMenuScreen : public test::ProgramRun<main_menu::run>, public ::testing::Test {};

TEST_F(MainMenuScreen, Menu) {
  p.clock().set_time(13, 5, 30);
  p.idle(1);  // the clock is written while the editor waits; the cursor mark blinks off
  run();
  EXPECT_TRUE(test::shows_screen(p.screen(), R"(
ONLINE: Main Menu                     VELA                            1:05:30 PM
────────────────────────────────────────────────────────────────────────────────

                1.  Sealed/Vented System Design

                2.  Crossover Design

                3.  Utilities

                4.  Driver File Maintenance

                5.  Graph File Maintenance

                6.  Other Activities

                7.  Quit


Select option >
────────────────────────────────────────────────────────────────────────────────
To select: type a number from 1 to 7 and press ENTER (◄──┘) key
To erase: use BACK SPACE (◄──) key
To correct: use cursor left (◄-) and cursor right (-►) keys)"));
}

}  // namespace
}  // namespace vela
