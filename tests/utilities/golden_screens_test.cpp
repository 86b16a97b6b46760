// Whole screens of the utilities program: its menu and a calculator.
#include <gtest/gtest.h>

#include "support/screen_picture.h"
#include "utilities_fixture.h"

namespace vela::test {
namespace {

class UtilitiesScreens : public UtilitiesTest, public ::testing::Test {};

TEST_F(UtilitiesScreens, Menu) {
  run();
  EXPECT_TRUE(shows_screen(p.screen(), R"(
ONLINE: Utilities Menu                VELA                     ESCAPE: Main Menu
────────────────────────────────────────────────────────────────────────────────

                1.  Fb from Vent Dimensions and Vb
                2.  Vent Dimensions for Vb and Fb
                3.  SPL from Reference Efficiency
                4.  Reference Efficiency from SPL
                5.  Vas from Moving Mass
                6.  Air Mass Load on a Diaphragm
                7.  Passive Radiator Mass for Fb
                8.  Reference Efficiency from Thiele/Small Parameters
                9.  Approximate Optimum Box Info

                10. RETURN to MAIN MENU




Select option > _
────────────────────────────────────────────────────────────────────────────────
To select: type a number from 1 to 10 and press ENTER (◄──┘) key
To erase: use BACK SPACE key (◄──)
To correct: use cursor left (◄-) and right keys (-►))"));
}

TEST_F(UtilitiesScreens, OptimumBoxWithItsResults) {
  p.type("9\r30\r.4\r100\r");
  run();
  EXPECT_TRUE(shows_screen(p.screen(), R"(
ONLINE: Approximate Box Design        VELA                ESCAPE: Utilities Menu
────────────────────────────────────────────────────────────────────────────────
                       ENTER FOLLOWING PARAMETERS║
                       Resonant Freqeuncy Fs (Hz)║ 30
                               Driver Total Q Qts║ .4
                Eqivalent Compliance Vas (liters)║ 100
                               OPTIMUM VENTED BOX║
                           Box Volume Vb (liters)║  97.24
                     Box Tuning Frequency Fb (Hz)║  30.37
                          -3 dB Frequency F3 (Hz)║  30.3
                           B6 ASSISTED VENTED BOX║
                           Box Volume Vb (liters)║  65.6
                  Box Tuning Frequency Fb/Fp (Hz)║  22.5
                               OPTIMUM SEALED BOX║
                  Unfilled Box Volume Vb (liters)║  14.89
                          -3 dB Frequency F3 (Hz)║  65.51
                                                 ║
                               Recalculate? (Y/N)║ _

────────────────────────────────────────────────────────────────────────────────
Use cursor up key (↑) to go to previous entry. Use ENTER (◄──┘) key to accept.
To erase: use BACK SPACE key (◄──)
To correct: use cursor left (◄-) and right keys (-►))"));
}

}  // namespace
}  // namespace vela::test
