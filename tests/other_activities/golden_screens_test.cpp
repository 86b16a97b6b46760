// Whole screens of the other activities program: its menu and the colour form.
#include "other_activities/other_activities.h"

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/screen_picture.h"

namespace vela {
namespace {

class OtherActivitiesScreens : public test::ProgramRun<other_activities::run>, public ::testing::Test {};

TEST_F(OtherActivitiesScreens, Menu) {
  run();
  EXPECT_TRUE(test::shows_screen(p.screen(), R"(
ONLINE: Other Activities              VELA                     ESCAPE: Main Menu
────────────────────────────────────────────────────────────────────────────────

                1.  New Information

                2.  Configure Data Location

                3.  Configure Screen Color

                4.  RETURN to MAIN MENU








Select option > _
────────────────────────────────────────────────────────────────────────────────
To select: type a number from 1 to 4 and press ENTER (◄──┘) key
To erase: use BACK SPACE (◄──) key
To correct: use cursor left (◄-) and cursor right (-►) keys)"));
}

TEST_F(OtherActivitiesScreens, ColourFormWithARefusedBackground) {
  p.type("3\r\r14\r");
  run();
  EXPECT_TRUE(test::shows_screen(p.screen(), R"(
ONLINE: Configure Screen Color        VELA         ESCAPE: Other Activities Menu
────────────────────────────────────────────────────────────────────────────────

              ENTER THE FOREGROUND, BACKGROUND AND BORDER COLORS.

             ╔═══════════════════════════════╤══════════════════╗
             ║  Enter Foreground color (0-15)│ 14               ║
             ║   Enter Background color (0-7)│ 11_              ║
             ║      Enter Border color (0-15)│                  ║
             ╚═══════════════════════════════╧══════════════════╝

                  Background color must be between 0 and 7!

(0) Black          (4) Red             (8) Gray            (12) Light Red
(1) Blue           (5) Magenta         (9) Light Blue      (13) Light Magenta
(2) Green          (6) Brown           (10) Light Green    (14) Yellow
(3) Cyan           (7) White           (11) Light Cyan     (15) Bright White


────────────────────────────────────────────────────────────────────────────────
Use cursor up key (↑) to go to previous entry. Use ENTER (◄──┘) key to accept.
To erase: use BACK SPACE (◄──) key
To correct: use cursor left (◄-) and cursor right (-►) keys)"));
}

}  // namespace
}  // namespace vela
