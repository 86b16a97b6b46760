// Whole screens of the crossover program: its menu and a calculator.
#include <gtest/gtest.h>

#include "crossover_fixture.h"
#include "support/screen_picture.h"

namespace vela::crossover {
namespace {

using namespace test_support;
using CrossoverScreen = CrossoverRun;

TEST_F(CrossoverScreen, Menu) {
  run_until_waiting();
  EXPECT_TRUE(vela::test::shows_screen(p.screen(), R"(
ONLINE: Crossover Design Menu         VELA                     ESCAPE: Main Menu
────────────────────────────────────────────────────────────────────────────────

                1.  Filter Network Design

                2.  Impedance Correction

                3.  Crossover Utilities

                4.  RETURN to MAIN MENU








Select option > _
────────────────────────────────────────────────────────────────────────────────
To select: type a number from 1 to 4 and press ENTER (◄──┘) key
To erase: use BACK SPACE (◄──) key
To correct: use cursor left (◄-) and cursor right (-►) keys)"));
}

TEST_F(CrossoverScreen, ResonanceCorrectionWithItsResults) {
  p.type(resonance).type("30\r2\r40\r6\r");
  run_until_waiting();
  EXPECT_TRUE(vela::test::shows_screen(p.screen(), R"(
ONLINE: Resonance Correction          VELA     ESCAPE: Impedance Correction Menu
─────────────────────────────────┬───────────────────────────────┬──────────────
      IMPEDANCE CORRECTION       │     ENTER FOLLOWING PARAMETERS│
                                 │  Driver Resonant Freq, Fs (Hz)│30
(+)────────────┬─────────────(+) │                 Q at Resonance│2
               │                 │         Impedance at Fs (ohms)│40
             (R 1)               │        DC Resistance Re (ohms)│6
               │                 │                               │
IN           (L 1)        DRIVER │   VALUES OF CORRECTION CIRCUIT│
               │                 │            R1, Resistor (ohms)│ 7.059
             (C 1)               │              L1, Inductor (mH)│ 74.898
               │                 │             C1, Capacitor (uF)│ 375.775
(-)────────────┴─────────────(-) │                               │
                                 │             Recalculate? (Y/N)│_
                                 │                               │
                                 │                               │
                                 │                               │
                                 │                               │
                                 │                               │
─────────────────────────────────┴───────────────────────────────┴──────────────
Use cursor up key (↑) to go to previous entry
To erase: use BACK SPACE (◄──) key
To correct: use cursor left (◄-) and cursor right (-►) keys)"));
}

}  // namespace
}  // namespace vela::crossover
