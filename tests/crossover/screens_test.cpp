// The calculator screens as drawn: schematic rows, separators, frame, help
// lines and the labels of the middle panel.
#include <gtest/gtest.h>

#include <string>

#include "crossover_fixture.h"

namespace vela::crossover {
namespace {

using namespace test_support;
using vela::test::spell;

std::string h(int n) { return std::string(static_cast<std::size_t>(n), '\xC4'); }
std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
const std::string down = "\xC2", up = "\xC1", bar = "\xB3";

class CrossoverScreens : public CrossoverRun {};

TEST_F(CrossoverScreens, SchematicRows) {
  struct Case {
    const char* screen;
    int row;
    std::string text;  // columns 1 to 32
  };
  const std::string ends = "IN" + b(27) + "OUT";
  const Case cases[] = {
      {six_db, 3, "       HIGH PASS SECTION        "},
      {six_db, 5, "(+)" + h(10) + "(C1)" + h(12) + "(+)"},
      {six_db, 6, b(32)},
      {six_db, 7, ends},
      {six_db, 9, "(-)" + h(26) + "(-)"},
      {six_db, 12, "        LOW PASS SECTION        "},
      {six_db, 14, "(+)" + h(10) + "(L1)" + h(12) + "(+)"},
      {six_db, 16, ends},
      {six_db, 18, "(-)" + h(26) + "(-)"},

      {twelve_db_3, 5, "(+)" + h(4) + "(C1)" + h(4) + down + h(13) + "(+)"},
      {twelve_db_3, 6, b(15) + bar + b(16)},
      {twelve_db_3, 7, "IN" + b(11) + "(L 1)" + b(11) + "OUT"},
      {twelve_db_3, 8, b(15) + bar + b(16)},
      {twelve_db_3, 9, "(-)" + h(12) + up + h(13) + "(-)"},
      {twelve_db_3, 14, "(+)" + h(4) + "(L2)" + h(4) + down + h(13) + "(+)"},
      {twelve_db_3, 16, "IN" + b(11) + "(C 2)" + b(11) + "OUT"},
      {twelve_db_3, 18, "(-)" + h(12) + up + h(13) + "(-)"},
      {twelve_db_6, 7, "IN" + b(11) + "(L 1)" + b(11) + "OUT"},
      {twelve_db_6, 16, "IN" + b(11) + "(C 2)" + b(11) + "OUT"},

      {eighteen_db, 5, "(+)" + h(4) + "(C1)" + h(4) + down + h(4) + "(C2)" + h(5) + "(+)"},
      {eighteen_db, 7, "IN" + b(11) + "(L 1)" + b(11) + "OUT"},
      {eighteen_db, 14, "(+)" + h(4) + "(L2)" + h(4) + down + h(4) + "(L3)" + h(5) + "(+)"},
      {eighteen_db, 16, "IN" + b(11) + "(C 3)" + b(11) + "OUT"},

      {twenty_four_db, 5, "(+)" + h(1) + "(C1)" + h(2) + down + h(4) + "(C2)" + h(4) + down + h(5) + "(+)"},
      {twenty_four_db, 7, "IN" + b(6) + "(L 1)" + b(8) + "(L 2)" + b(3) + "OUT"},
      {twenty_four_db, 8, b(10) + bar + b(12) + bar + b(8)},
      {twenty_four_db, 9, "(-)" + h(7) + up + h(12) + up + h(5) + "(-)"},
      {twenty_four_db, 14, "(+)" + h(1) + "(L3)" + h(2) + down + h(4) + "(L4)" + h(4) + down + h(5) + "(+)"},
      {twenty_four_db, 16, "IN" + b(6) + "(C 3)" + b(8) + "(C 4)" + b(3) + "OUT"},
      {twenty_four_db, 18, "(-)" + h(7) + up + h(12) + up + h(5) + "(-)"},

      {resonance, 3, "      IMPEDANCE CORRECTION      "},
      {resonance, 5, "(+)" + h(12) + down + h(13) + "(+)"},
      {resonance, 6, b(15) + bar + b(16)},
      {resonance, 7, b(13) + "(R 1)" + b(14)},
      {resonance, 9, "IN" + b(11) + "(L 1)" + b(8) + "DRIVER"},
      {resonance, 11, b(13) + "(C 1)" + b(14)},
      {resonance, 12, b(15) + bar + b(16)},
      {resonance, 13, "(-)" + h(12) + up + h(13) + "(-)"},
      {via_inductance, 9, "IN" + b(13) + bar + b(10) + "DRIVER"},
      {via_inductance, 7, b(13) + "(R 1)" + b(14)},
      {via_inductance, 11, b(13) + "(C 1)" + b(14)},
      {via_curve, 3, "      IMPEDANCE CORRECTION      "},
      {via_curve, 9, "IN" + b(13) + bar + b(10) + "DRIVER"},

      {lpad, 3, "        FIXED ATTENUATOR        "},
      {lpad, 5, "(+)" + h(5) + "(R 1)" + h(5) + down + h(10) + "(+)"},
      {lpad, 7, b(18) + bar + b(13)},
      {lpad, 9, "IN" + b(14) + "(R 2)" + b(5) + "DRIVER"},
      {lpad, 12, b(18) + bar + b(13)},
      {lpad, 13, "(-)" + h(15) + up + h(10) + "(-)"},
  };
  for (const Case& c : cases) {
    auto fresh = waiting_after(c.screen);
    EXPECT_EQ(spell(fresh->text(c.row, 1, 32)), spell(c.text)) << "screen " << spell(c.screen) << " row " << c.row;
    EXPECT_EQ(fresh->text(c.row, 33, 1), " ");
  }
}

TEST_F(CrossoverScreens, FrameSeparatorsAndHelpLines) {
  p.type(twelve_db_6);
  run_until_waiting();
  EXPECT_EQ(p.text(1, 1, 33), "ONLINE: 12 dB/octave (-6) Filter ");
  EXPECT_EQ(p.text(1, 47, 34), "ESCAPE: Filter Network Design Menu");
  for (int col : {34, 66}) {
    SCOPED_TRACE(col);
    EXPECT_EQ(p.text(2, col, 1), down);
    EXPECT_EQ(p.text(20, col, 1), up);
    for (int row = 3; row <= 19; ++row) EXPECT_EQ(p.text(row, col, 1), bar) << "row " << row;
  }
  EXPECT_EQ(p.text(2, 33, 1), h(1));
  EXPECT_EQ(p.text(20, 67, 1), h(1));
  EXPECT_EQ(p.row_trimmed(21), "Use cursor up key (\x18) to go to previous entry");
  EXPECT_EQ(p.row_trimmed(22), "To erase: use BACK SPACE (\x11\xC4\xC4) key");
  EXPECT_EQ(p.row_trimmed(23), "To correct: use cursor left (\x11-) and cursor right (-\x10) keys");
  // Banners in reverse video, the rest in the configured colours (14 on 1).
  for (int row : {3, 12}) {
    EXPECT_EQ(p.screen().cell(row, 1).fg, 1);
    EXPECT_EQ(p.screen().cell(row, 1).bg, 6);
    EXPECT_EQ(p.screen().cell(row, 32).bg, 6);
    EXPECT_EQ(p.screen().cell(row, 33).bg, 1);
  }
  EXPECT_EQ(p.screen().cell(5, 1).fg, 14);
  EXPECT_EQ(p.screen().cell(7, 16).fg, 14);
  EXPECT_EQ(p.screen().cell(3, 40).fg, 14);
}

TEST_F(CrossoverScreens, MiddlePanelLabels) {
  struct Case {
    const char* screen;
    int row;
    int col;
    std::string_view text;
  };
  const Case cases[] = {
      {six_db, 3, 37, "Enter Termination Load (ohms)"},
      {six_db, 4, 36, "Enter Crossover Frequency (Hz)"},
      {six_db, 6, 49, "High-Pass C1 (uF)"},
      {six_db, 7, 50, "Low-Pass L1 (mH)"},
      {six_db, 9, 35, "Recal for component value (Y/N)"},
      {six_db, 10, 38, "Enter component name (C1-L1)"},
      {six_db, 11, 45, "Enter component value"},
      {six_db, 13, 48, "Recalculate? (Y/N)"},
      {twelve_db_3, 7, 49, "High-Pass L1 (mH)"},
      {twelve_db_3, 9, 50, "Low-Pass C2 (uF)"},
      {twelve_db_3, 11, 35, "Recal for component value (Y/N)"},
      {twelve_db_3, 12, 38, "Enter component name (C1-L2)"},
      {twelve_db_3, 15, 48, "Recalculate? (Y/N)"},
      {twelve_db_6, 8, 50, "Low-Pass L2 (mH)"},
      {twelve_db_6, 11, 40, "Recal for comp value (Y/N)"},
      {eighteen_db, 7, 49, "High-Pass C2 (uF)"},
      {eighteen_db, 11, 50, "Low-Pass C3 (uF)"},
      {eighteen_db, 13, 40, "Recal for comp value (Y/N)"},
      {eighteen_db, 14, 38, "Enter component name (C1-L3)"},
      {eighteen_db, 17, 48, "Recalculate? (Y/N)"},
      {twenty_four_db, 9, 49, "High-Pass L2 (mH)"},
      {twenty_four_db, 13, 50, "Low-Pass C4 (uF)"},
      {twenty_four_db, 15, 40, "Recal for comp value (Y/N)"},
      {twenty_four_db, 16, 38, "Enter component name (C1-L4)"},
      {twenty_four_db, 17, 45, "Enter component value"},
      {twenty_four_db, 19, 48, "Recalculate? (Y/N)"},
      {resonance, 3, 40, "ENTER FOLLOWING PARAMETERS"},
      {resonance, 4, 37, "Driver Resonant Freq, Fs (Hz)"},
      {resonance, 5, 52, "Q at Resonance"},
      {resonance, 6, 44, "Impedance at Fs (ohms)"},
      {resonance, 7, 43, "DC Resistance Re (ohms)"},
      {resonance, 9, 38, "VALUES OF CORRECTION CIRCUIT"},
      {resonance, 10, 47, "R1, Resistor (ohms)"},
      {resonance, 11, 49, "L1, Inductor (mH)"},
      {resonance, 12, 48, "C1, Capacitor (uF)"},
      {resonance, 14, 48, "Recalculate? (Y/N)"},
      {via_inductance, 4, 44, "Driver Inductance (mH)"},
      {via_inductance, 5, 35, "Driver DC resistance, Re (ohms)"},
      {via_inductance, 9, 48, "C1, Capacitor (uF)"},
      {via_inductance, 11, 48, "Recalculate? (Y/N)"},
      {via_curve, 4, 36, "Lowest Impedance=R/Min (ohms)"},
      {via_curve, 5, 37, "Freq where R=twice R/Min (Hz)"},
      {via_curve, 8, 47, "R1, Resistor (ohms)"},
      {lpad, 3, 40, "ENTER FOLLOWING PARAMETERS"},
      {lpad, 4, 37, "Termination Resistance (ohms)"},
      {lpad, 5, 49, "Attenuation (-dB)"},
      {lpad, 7, 38, "VALUES OF ATTENUATOR CIRCUIT"},
      {lpad, 8, 40, "R1, Series Resistor (ohms)"},
      {lpad, 9, 38, "R2, Parallel Resistor (ohms)"},
      {lpad, 11, 48, "Recalculate? (Y/N)"},
  };
  for (const Case& c : cases) {
    auto fresh = waiting_after(c.screen);
    // Blank from the separator to the label, the label, blank to the separator.
    std::string expected = b(c.col - 35) + std::string(c.text);
    expected += b(31 - static_cast<int>(expected.size()));
    EXPECT_EQ(fresh->text(c.row, 35, 31), expected) << "screen " << spell(c.screen) << " row " << c.row;
  }
}

TEST_F(CrossoverScreens, TitlesAndEscapeTexts) {
  struct Case {
    const char* screen;
    std::string_view title;
    std::string_view escape_text;
  };
  const Case cases[] = {
      {six_db, "6 dB/octave Filter", "Filter Network Design Menu"},
      {twelve_db_3, "12 dB/octave (-3) Filter", "Filter Network Design Menu"},
      {eighteen_db, "18 dB/octave Filter", "Filter Network Design Menu"},
      {twenty_four_db, "24 dB/octave Filter", "Filter Network Design Menu"},
      {resonance, "Resonance Correction", "Impedance Correction Menu"},
      {via_inductance, "Correct Via Impedance Value", "Impedance Correction Menu"},
      {via_curve, "Correct Via Impedance Curve", "Impedance Correction Menu"},
      {lpad, "L-Pad Attenuator Design", "Crossover Utilities Menu"},
  };
  for (const Case& c : cases) {
    auto fresh = waiting_after(c.screen);
    EXPECT_EQ(area_of(*fresh, c.title), shown_area(c.title));
    EXPECT_EQ(escape_of(*fresh, c.escape_text), shown_escape(c.escape_text));
  }
}

}  // namespace
}  // namespace vela::crossover
