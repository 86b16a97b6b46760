// The screen and entry pattern the calculators share: the parameter box,
// cursor up, Escape, refused values, Recalculate and the rounding shown.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shared/session.h"
#include "utilities/calculator.h"
#include "utilities_fixture.h"

namespace vela {
namespace {

class CalculatorScreen : public test::UtilitiesTest, public ::testing::Test {
 protected:
  // Row `row` from column 50 on: the double line and the field after it.
  std::string line_cell(int row) const { return p.text(row, 50, 1); }
};

TEST_F(CalculatorScreen, ParameterBoxLabelsAndHelpLines) {
  p.type("3\r");
  run();
  EXPECT_EQ(p.text(4, 23, 27), " ENTER FOLLOWING PARAMETERS");
  EXPECT_EQ(p.screen().cell(4, 23).fg, 1);  // reverse video
  EXPECT_EQ(p.screen().cell(4, 23).bg, 6);
  EXPECT_EQ(p.screen().cell(4, 50).bg, 1);  // the heading ends in column 49
  for (int row = 4; row <= 17; ++row) EXPECT_EQ(line_cell(row), "\xBA") << "row " << row;
  EXPECT_EQ(line_cell(3), " ");
  EXPECT_EQ(line_cell(18), " ");
  EXPECT_EQ(p.text(6, 26, 24), "Reference Efficiency (%)");
  EXPECT_EQ(p.text(8, 28, 22), "Directivity Factor (Q)");
  EXPECT_EQ(p.text(15, 27, 23), "1 Watt/1 meter SPL (dB)");
  EXPECT_EQ(p.text(17, 31, 19), " Recalculate? (Y/N)");
  EXPECT_EQ(p.row_trimmed(21),
            "Use cursor up key (\x18) to go to previous entry. Use ENTER (\x11\xC4\xC4\xD9) key to accept.");
  EXPECT_EQ(p.row_trimmed(22), "To erase: use BACK SPACE key (\x11\xC4\xC4)");
  EXPECT_EQ(p.row_trimmed(23), "To correct: use cursor left (\x11-) and right keys (-\x10)");
  EXPECT_EQ(p.row_trimmed(20), std::string(80, '\xC4'));
  EXPECT_EQ(field(6), "_");  // the first field waits
}

TEST_F(CalculatorScreen, OptimumBoxIsOneRowHigherWithReverseSectionHeadings) {
  p.type("9\r");
  run();
  EXPECT_EQ(p.text(3, 23, 27), " ENTER FOLLOWING PARAMETERS");
  for (int row = 3; row <= 18; ++row) EXPECT_EQ(line_cell(row), "\xBA") << "row " << row;
  EXPECT_EQ(line_cell(19), " ");
  const std::pair<int, const char*> headings[] = {
      {7, " OPTIMUM VENTED BOX"}, {11, " B6 ASSISTED VENTED BOX"}, {14, " OPTIMUM SEALED BOX"}};
  for (auto [row, text] : headings) {
    int col = 50 - static_cast<int>(std::string_view(text).size());
    EXPECT_EQ(p.text(row, col, 50 - col), text);
    EXPECT_EQ(p.screen().cell(row, col).bg, 6) << text;
  }
  EXPECT_EQ(p.text(6, 17, 33), "Eqivalent Compliance Vas (liters)");
  EXPECT_EQ(p.text(17, 1, 49), std::string(49, ' '));
  EXPECT_EQ(p.text(18, 32, 18), "Recalculate? (Y/N)");
}

TEST_F(CalculatorScreen, RecalculateKeepsOldResultsAndTheAnswerUntilTheirFieldsAreUsed) {
  p.type("1\rD\r10\r5\r50\rY\r");
  run();  // waiting at the vent-kind field again
  EXPECT_EQ(field(6), "_");
  EXPECT_EQ(field(8), "10");  // as typed
  EXPECT_EQ(field(15), " 44.83");
  EXPECT_EQ(field(17), "Y");
}

TEST_F(CalculatorScreen, AfterRecalculateTheInputsStartFromTheirValues) {
  p.type("1\rD\r10\r5\r50\rY\rp\r\r\r\r");
  run();
  EXPECT_EQ(field(6), "VENT is port/hole");
  EXPECT_EQ(field(8), " 10");
  EXPECT_EQ(field(10), " 5");
  EXPECT_EQ(field(12), " 50");
  EXPECT_EQ(field(15), " 43.63");
  EXPECT_EQ(p.text(17, 52, 1), "_");  // asked again
  EXPECT_EQ(p.screen().cell(15, 52).fg, 14);
}

TEST_F(CalculatorScreen, EnterThroughAllFieldsRepeatsTheResult) {
  p.type("3\r1\r2\ry\r\r\r");
  run();
  EXPECT_EQ(field(6), " 1");
  EXPECT_EQ(field(15), " 92.09");
}

TEST_F(CalculatorScreen, CursorUpStaysOnTheFirstFieldAndGoesBackFromTheOthers) {
  p.type("8\r").key(key::up).type("30\r50\r").key(key::up);  // Qes back to Vas
  p.type("\r.4\r").key(key::up);                           // Recalculate back to Qes
  p.key(key::backspace).type("2\r");                        // Qes .2
  run();
  EXPECT_EQ(field(6), "30");
  EXPECT_EQ(field(8), " 50");  // edited again from the stored 50
  EXPECT_EQ(field(10), " .2");
  EXPECT_EQ(field(15), " .65");
}

TEST_F(CalculatorScreen, CursorUpFromTheVentAreaClearsTheVentKindAndAsksItAgain) {
  p.type("1\r").key(key::up).type("d\r").key(key::up);
  run();
  EXPECT_EQ(field(6), "_");
  p.type("1\r").key(key::up).type("d\r").key(key::up).type("x\rDD\rp\r10\r5\r50\r");
  run();
  EXPECT_EQ(field(6), "VENT is port/hole");
  EXPECT_EQ(field(15), " 43.63");
}

TEST_F(CalculatorScreen, ARefusedValueAsksAgainFromTheStoredValue) {
  p.type("7\r30\r50\r2.5\r");
  run();
  EXPECT_EQ(field(10), "_");  // nothing stored yet
  p.type("7\r30\r50\r.0133\rY\r0000\r");
  run();
  EXPECT_EQ(field(6), " 30_");  // 300000 refused: the stored 30 comes back
  EXPECT_EQ(field(15), " 14.24");
}

TEST_F(CalculatorScreen, EscapeNoAndOtherAnswers) {
  const char* leave_by[] = {"n\r", "N\r", "x\rn\r"};
  for (const char* keys : leave_by) {
    HeadlessPlatform fresh(dir.path());
    fresh.type("6\r.1\r").type(keys);
    test::run_headless(fresh, utilities::run);
    EXPECT_EQ(fresh.text(1, 1, 22), "ONLINE: Utilities Menu") << keys;
  }
  p.type("5\r30\r").key(key::escape);
  run();
  EXPECT_EQ(p.text(1, 1, 22), "ONLINE: Utilities Menu");
  p.type("6\r.1\r").key(key::escape);
  run();
  EXPECT_EQ(p.text(1, 1, 22), "ONLINE: Utilities Menu");
  p.type("1\r").key(key::escape);  // at the vent-kind choice
  run();
  EXPECT_EQ(p.text(1, 1, 22), "ONLINE: Utilities Menu");
}

TEST_F(CalculatorScreen, ChoosingACalculatorAgainStartsFromEmptyFields) {
  p.type("3\r1\r2\rn\r3\r");
  run();
  EXPECT_EQ(field(6), "_");
  EXPECT_EQ(field(15), "");
}

// Half-way values of the two-place rounding go up.
void halfway_values(std::span<const float>, std::span<float> out) {
  out[0] = 0.125f;
  out[1] = 0.124f;
  out[2] = -0.125f;
}
constexpr FormInput any_input[] = {{6, "x", {0.0f, 1.0f}}};
constexpr FormResult three_rows[] = {{14, "a"}, {15, "b"}, {16, "c"}};
const utilities::Calculator halfway = utilities::calculator("Rounding", any_input, three_rows, 15, halfway_values);

TEST_F(CalculatorScreen, ResultsAreRoundedToTwoPlacesHalfWayUp) {
  p.type("1\r");
  test::run_headless(p, [](Platform& platform) {
    Session s(platform, EditorVariant::standard);
    utilities::run_calculator(s, halfway);
  });
  EXPECT_EQ(field(14), " .13");
  EXPECT_EQ(field(15), " .12");
  EXPECT_EQ(field(16), "-.12");
}

}  // namespace
}  // namespace vela
