// The calculators as the user works them: values on the screen, the
// re-targeting, refused entries, cursor up and Escape.
#include <gtest/gtest.h>

#include "crossover_fixture.h"
#include "platform/keys.h"

namespace vela::crossover {
namespace {

using namespace test_support;

// A test types the keys that open a calculator, then its field entries, and looks at the screen
// once the program waits for more. Rows identify the fields, and entries and results stand from
// column 67 on. Where a test needs a second state, waiting_after runs a key script on a platform
// of its own.
class CrossoverCalculators : public CrossoverRun {};

// Escape as a one-character string, so that it can be joined to the end of a key script.
const std::string esc(1, static_cast<char>(key::escape));

TEST_F(CrossoverCalculators, SixDbDesignAndRetargetFromACapacitorValue) {
  p.type(six_db).type("8\r3000\r");
  run_until_waiting();
  EXPECT_EQ(p.text(6, 67, 7), " 6.625 ");
  EXPECT_EQ(value(7), ".424");
  EXPECT_EQ(active_row(), 9);  // the component question

  // The typed 10 replaces the capacitor value and the frequency follows from it: 159000 / (8 * 10)
  // = 1987.5. The coil is then worked out anew as 159 * 8 / 1987.5 = .64. Comparing 14 cells also
  // catches digits left over from longer old values.
  auto retargeted = waiting_after(std::string(six_db) + "8\r3000\ry\rc1\r10\r");
  HeadlessPlatform& second = *retargeted;
  EXPECT_EQ(second.text(3, 67, 14), " 8            ");
  EXPECT_EQ(second.text(4, 67, 14), " 1987.5       ");
  EXPECT_EQ(second.text(6, 67, 14), " 10           ");
  EXPECT_EQ(second.text(7, 67, 14), " .64          ");
  EXPECT_EQ(second.text(10, 67, 14), std::string(14, ' '));  // name and value cleared
  EXPECT_EQ(second.text(11, 67, 14), std::string(14, ' '));
  EXPECT_EQ(second.text(9, 67, 2), "_ ");  // the component question again
  EXPECT_EQ(second.screen().row(), 9);
}

// The coil of 100000 gives 159 * 8 / 100000 = .01272 Hz, rounded to .013. That is far below the 10
// Hz a user may type, but the range is not applied to a derived frequency.
TEST_F(CrossoverCalculators, ARetargetedFrequencyOutsideTheTypedRangeIsUsed) {
  p.type(six_db).type("8\r3000\ry\rl1\r100000\r");
  run_until_waiting();
  EXPECT_EQ(value(4), ".013");
  EXPECT_EQ(value(6), "1528846");  // 159000 / (8 * .013)
  EXPECT_EQ(value(7), "97846.15");  // from the rounded frequency, not the 100000 typed
  EXPECT_EQ(active_row(), 9);
}

// The n declines the component question and the y asks for a new calculation. The load field then
// opens with the stored 8, while frequency and results stay on the screen.
TEST_F(CrossoverCalculators, RecalculateKeepsLoadAndFrequencyAndTheOldValuesUntilTheNextDesign) {
  p.type(twelve_db_3).type("8\r3000\rn\ry\r");
  run_until_waiting();
  EXPECT_EQ(active_row(), 3);
  EXPECT_EQ(value(3), "8_");
  EXPECT_EQ(value(4), "3000");
  EXPECT_EQ(value(6), "4.708");
  EXPECT_EQ(value(8), ".6");
  EXPECT_EQ(value(11), "");  // the answer was blanked
  EXPECT_EQ(value(15), "");
}

TEST_F(CrossoverCalculators, RefusedEntriesAskAgainWithTheStoredValue) {
  struct Case {
    const char* screen;
    std::string keys;
    int row;            // the field asked again
    std::string shown;  // what it shows, with the cursor mark
  };
  // A refused entry is not stored, so the field shows the last accepted value, or just the mark if
  // there is none. After an accepted c1 of 10, the next c1 value field opens empty: the 0 is read
  // as 0, not 100, and after the refusal the stored 10 appears. In the last case two backspaces
  // remove the stored -6, the 5 is refused for being positive, and -6 returns.
  const Case cases[] = {
      // The load field starts from the stored 8; 82000 is refused and 8 comes back.
      {six_db, "8\r3000\rn\ry\r2000\r", 3, " 8_"},
      {six_db, "abc\r", 3, "_"},
      {six_db, "8\r9\r", 4, "_"},
      {six_db, "8\r3000\ry\rc1\r0\r", 11, "_"},
      {six_db, "8\r3000\ry\rc1\r10\ry\rc1\r0\r", 11, " 10_"},
      {six_db, "8\r3000\ry\rC5\r", 10, "_"},
      {six_db, "8\r3000\rx\r", 9, "_"},
      {six_db, "8\r3000\rn\rq\r", 13, "_"},
      {resonance, "30\r.5\r6\r6\r", 6, " 6_"},
      {resonance, "30\r.5\r40\r2000\r", 6, " 40_"},
      {resonance, "30\r.5\r40\r.05\r", 6, " 40_"},
      {resonance, "30\r0\r", 5, "_"},
      {via_inductance, ".5\r6\rq\r", 11, "_"},
      {lpad, "8\r6\r", 5, "_"},
      {lpad, "8\r-6\ry\r\r\b\b5\r", 5, "-6_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vela::test::spell(c.screen + c.keys));
    auto fresh = waiting_after(c.screen + c.keys);
    EXPECT_EQ(fresh->screen().row(), c.row);
    EXPECT_EQ(fresh->text(c.row, 67, 14), c.shown + std::string(14 - c.shown.size(), ' '));
  }
}

// Re has to be smaller than Zfs. The correction resistor is Zfs * Re / (Zfs - Re), which would
// divide by zero for 6 and 6, so the program goes back to Zfs and not just to Re.
TEST_F(CrossoverCalculators, ResonanceKeepsFsAndQWhenZfsIsAskedAgain) {
  p.type(resonance).type("30\r.5\r6\r6\r");
  run_until_waiting();
  EXPECT_EQ(value(4), "30");
  EXPECT_EQ(value(5), ".5");
  EXPECT_EQ(value(7), "6");  // the refused Re stays on the screen, not in the store
}

TEST_F(CrossoverCalculators, ResultsOnTheScreen) {
  struct Case {
    const char* screen;
    const char* keys;
    std::vector<std::pair<int, std::string>> values;
    int answer_row;
  };
  // Worked values: for resonance, 40 * 6 / (40 - 6) = 7.059; via the inductance, 1000 * .5 /
  // 6.1234 squared = 13.335, with the typed resistance repeated unrounded. The L-pad at -6 dB has
  // the factor 10 ^ (-6 / 20) = .501, giving 8 * (1 - .501) = 3.991 in series. At -99.9 dB the
  // factor almost vanishes, so the results round to 8 and 0.
  const Case cases[] = {
      {resonance, "30\r.5\r40\r6\r", {{10, "7.059"}, {11, "18.725"}, {12, "1503.059"}}, 14},
      {via_inductance, ".5\r6.1234\r", {{8, "6.1234"}, {9, "13.335"}}, 11},
      {via_curve, "6\r1000\r", {{8, "6"}, {9, "53"}}, 11},
      {lpad, "8\r-6\r", {{8, "3.991"}, {9, "8.038"}}, 11},
      {lpad, "8\r-99.9\r", {{8, "8"}, {9, "0"}}, 11},
      {eighteen_db, "8\r3000\r",
       {{6, "4.417"}, {7, "13.25"}, {8, ".317"}, {9, ".637"}, {10, ".212"}, {11, "8.833"}}, 13},
      {twenty_four_db, "8\r3000\r",
       {{6, "4.337"}, {7, "6.127"}, {8, ".269"}, {9, "1.109"}, {10, ".649"}, {11, ".459"}, {12, "10.478"},
        {13, "2.54"}},
       15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vela::test::spell(std::string(c.screen) + c.keys));
    auto fresh = waiting_after(std::string(c.screen) + c.keys);
    for (const auto& [row, text] : c.values) {
      // A value has a blank in front and is padded to 14 cells, so stray characters behind it fail
      // the comparison.
      EXPECT_EQ(fresh->text(row, 67, 14), " " + text + std::string(13 - text.size(), ' ')) << "row " << row;
    }
    EXPECT_EQ(fresh->screen().row(), c.answer_row);
  }
}

TEST_F(CrossoverCalculators, RangeEdges) {
  struct Case {
    const char* screen;
    const char* before;  // the fields before the one tried
    const char* typed;
    int asked_next;      // the row of the field that comes next
  };
  // An accepted entry moves on to the next row and a refused one stays on its own, except that a
  // refused Re returns to Zfs in row 6. Both limits belong to the range: a load of 0.1 or 1000
  // passes, 0.05 or 1000.5 does not. Re also depends on Zfs, so with 1000 stored 999.9 passes and
  // 1000 is refused. An accepted component value leads back to the question in row 9.
  const Case cases[] = {
      // Filter load, then frequency, then a typed component value.
      {six_db, "", "0.1", 4}, {six_db, "", "1000", 4}, {six_db, "", "1000.5", 3}, {six_db, "", "0.05", 3},
      {six_db, "8\r", "10", 9}, {six_db, "8\r", "100000", 9}, {six_db, "8\r", "9.99", 4},
      {six_db, "8\r", "100001", 4},
      {six_db, "8\r3000\ry\rc1\r", "0.001", 9}, {six_db, "8\r3000\ry\rc1\r", "100000", 9},
      {six_db, "8\r3000\ry\rc1\r", "0.0009", 11}, {six_db, "8\r3000\ry\rc1\r", "100001", 11},
      // Resonance correction: Fs, Q, Zfs, Re.
      {resonance, "", "1", 5}, {resonance, "", "20000", 5}, {resonance, "", "0.9", 4},
      {resonance, "", "20001", 4},
      {resonance, "30\r", "0.01", 6}, {resonance, "30\r", "1000", 6}, {resonance, "30\r", "0.009", 5},
      {resonance, "30\r", "1001", 5},
      {resonance, "30\r.5\r", "0.1", 7}, {resonance, "30\r.5\r", "1000", 7}, {resonance, "30\r.5\r", "0.09", 6},
      {resonance, "30\r.5\r1000\r", "0.1", 14}, {resonance, "30\r.5\r1000\r", "999.9", 14},
      {resonance, "30\r.5\r1000\r", "1000", 6}, {resonance, "30\r.5\r40\r", "0.09", 6},
      // Correction via the inductance: Le, Re; via the curve: Rmin, F2.
      {via_inductance, "", "0.01", 5}, {via_inductance, "", "1000", 5}, {via_inductance, "", "0.009", 4},
      {via_inductance, ".5\r", "0.1", 11}, {via_inductance, ".5\r", "1000", 11},
      {via_inductance, ".5\r", "1000.1", 5},
      {via_curve, "", "0.1", 5}, {via_curve, "", "1000", 5}, {via_curve, "", "0.09", 4},
      {via_curve, "6\r", "1", 11}, {via_curve, "6\r", "20000", 11}, {via_curve, "6\r", "0.9", 5},
      // L-pad: R, A.
      {lpad, "", "0.1", 5}, {lpad, "", "1000", 5}, {lpad, "", "1000.5", 4}, {lpad, "", "0.09", 4},
      {lpad, "8\r", "-0.0001", 11}, {lpad, "8\r", "-99.9", 11}, {lpad, "8\r", "-100", 5},
      {lpad, "8\r", "0", 5}, {lpad, "8\r", "6", 5}, {lpad, "8\r", "-0.00009", 5}, {lpad, "8\r", "x", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vela::test::spell(std::string(c.screen) + c.before + c.typed));
    EXPECT_EQ(waiting_after(std::string(c.screen) + c.before + c.typed + "\r")->screen().row(), c.asked_next);
  }
}

TEST_F(CrossoverCalculators, CursorUpGoesBackOneStep) {
  struct Case {
    const char* screen;
    const char* keys;  // cursor up follows them
    int row;
  };
  // In the first field cursor up has nowhere to go and stays. From a question it returns to the
  // step before: the component question in row 9 goes to the frequency in row 4, and the
  // recalculation question goes to row 9.
  const Case cases[] = {
      {six_db, "", 3},
      {six_db, "8\r", 3},
      {six_db, "8\r3000\r", 4},
      {six_db, "8\r3000\ry\r", 9},
      {six_db, "8\r3000\ry\rc1\r", 10},
      {six_db, "8\r3000\rn\r", 9},
      {resonance, "", 4},
      {resonance, "30\r", 4},
      {resonance, "30\r.5\r", 5},
      {resonance, "30\r.5\r40\r", 6},
      {resonance, "30\r.5\r40\r6\r", 7},
      {via_inductance, ".5\r", 4},
      {via_inductance, ".5\r6\r", 5},
      {via_curve, "6\r1000\r", 5},
      {lpad, "8\r", 4},
      {lpad, "8\r-6\r", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vela::test::spell(std::string(c.screen) + c.keys));
    EXPECT_EQ(waiting_after(std::string(c.screen) + c.keys, {key::up})->screen().row(), c.row);
  }
}

TEST_F(CrossoverCalculators, EscapeAndNoLeaveToTheCalculatorsMenu) {
  struct Case {
    std::string keys;
    std::string_view menu;
  };
  // The way out is the same from a field, a question or a component entry, and declining a new
  // calculation leads there too, with n or N. The menu reached is the one the calculator belongs
  // to.
  const Case cases[] = {
      {std::string(six_db) + esc, "Filter Network Design"},
      {std::string(six_db) + "8\r" + esc, "Filter Network Design"},
      {std::string(six_db) + "8\r3000\r" + esc, "Filter Network Design"},
      {std::string(six_db) + "8\r3000\ry\r" + esc, "Filter Network Design"},
      {std::string(six_db) + "8\r3000\ry\rc1\r" + esc, "Filter Network Design"},
      {std::string(six_db) + "8\r3000\rn\r" + esc, "Filter Network Design"},
      {std::string(six_db) + "8\r3000\rn\rN\r", "Filter Network Design"},
      {std::string(resonance) + "30\r.5\r" + esc, "Impedance Correction"},
      {std::string(resonance) + "30\r.5\r40\r6\r" + esc, "Impedance Correction"},
      {std::string(via_curve) + "6\r1000\rn\r", "Impedance Correction"},
      {std::string(lpad) + "8\r" + esc, "Crossover Utilities"},
      {std::string(lpad) + "8\r-6\rn\r", "Crossover Utilities"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vela::test::spell(c.keys));
    EXPECT_EQ(area_of(*waiting_after(c.keys), c.menu), shown_area(c.menu));
  }
}

// The two n answers leave for the menu, and 1 opens the same calculator again. Unlike a
// recalculation, which offers the old load, this starts with nothing stored.
TEST_F(CrossoverCalculators, ChoosingACalculatorAgainStartsFromEmptyFields) {
  p.type(six_db).type("8\r3000\rn\rn\r1\r");
  run_until_waiting();
  EXPECT_EQ(p.text(3, 67, 2), "_ ");
  EXPECT_EQ(value(4), "");
  EXPECT_EQ(value(6), "");
}

TEST_F(CrossoverCalculators, AFrequencyThatRoundsToZeroEndsOnTheErrorScreen) {
  // L3 of 100000 mH on 0.1 ohm gives 0.0000796 Hz, 0 to three decimals.
  p.type(eighteen_db).type("0.1\r3000\ry\rl3\r100000\r");
  run_until_waiting();
  EXPECT_EQ(p.text(9, 23, 35), "ERROR CODE: 11.    Division by zero");
  EXPECT_EQ(p.text(1, 52, 29), "ESCAPE: Crossover Design Menu");

  // The first run stops on the error screen, so a second one repeats its keys and adds ENTER to
  // see which menu follows.
  auto second = waiting_after(std::string(eighteen_db) + "0.1\r3000\ry\rl3\r100000\r", {key::enter});
  EXPECT_EQ(second->text(1, 1, 29), "ONLINE: Crossover Design Menu");
  EXPECT_EQ(second->screen().cell(4, 17).fg, 7);
}

}  // namespace
}  // namespace vela::crossover
