// The calculator form on its own: where it puts its labels, inputs and
// results, the check against an earlier input, the choice input, rounding
// and the bell of the shown results, and where Recalculate leads.
#include "shared/form.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/keys.h"
#include "shared/session.h"
#include "support/program_dir.h"

namespace vela {
namespace {

// The inputs a, b (b below a) and a factor chosen by letter; results a - b
// and (a - b) * factor.
void differences(std::span<const float> in, std::span<float> out) {
  out[0] = in[0] - in[1];
  out[1] = (in[0] - in[1]) * in[2];
}

constexpr FormChoice factors[] = {{{"H", "h"}, 0.5f, "half"}, {{"T", "t"}, 1.0f / 3, "third"}};
constexpr FormInput inputs[] = {
    {4, "a", {1, 100}},
    {.row = 5, .label = "b below a", .range = {0, 100}, .refused_to = 0, .must_exceed = 0},
    {.row = 6, .label = "factor", .choices = factors, .label_end = 30},
};
constexpr Label headings[] = {label_ending_at(39, 3, "INPUTS"), label_ending_at(39, 8, "RESULTS")};
constexpr FormResult results[] = {{9, "a - b"}, {10, "times the factor"}};
constexpr FormStyle style{.label_end = 39, .field_column = 42, .number_width = 8, .number_length = 6,
                          .choice_width = 9, .choice_length = 2, .reverse_headings = true, .blanks_yes = true,
                          .result_places = 2};
const Form form{style, headings, inputs, results, 9, 12, differences, 30.0f};

class FormRun : public ::testing::Test {
 protected:
  FormRun() { s.config() = test::sample_configuration(); }
  // Runs the form on the keys typed; true when it was left, false when it
  // still waits.
  bool run() {
    try {
      run_form(s, form);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  std::string field(int row) const { return p.text(row, 42, 9); }

  test::ProgramDir dir;
  HeadlessPlatform p{dir.path()};
  Session s{p, EditorVariant::standard};
};

TEST_F(FormRun, LabelsEndInTheirColumnAndHeadingsAreReversed) {
  EXPECT_FALSE(run());
  EXPECT_EQ(p.text(3, 34, 6), "INPUTS");
  EXPECT_EQ(p.text(8, 33, 7), "RESULTS");
  EXPECT_EQ(p.screen().cell(3, 34).bg, s.config().foreground_color & 7);
  EXPECT_EQ(p.text(4, 39, 1), "a");
  EXPECT_EQ(p.text(5, 31, 9), "b below a");
  EXPECT_EQ(p.text(6, 25, 6), "factor");  // its own column
  EXPECT_EQ(p.text(10, 24, 16), "times the factor");
  EXPECT_EQ(p.text(12, 22, 18), "Recalculate? (Y/N)");
  EXPECT_EQ(p.screen().cell(4, 39).bg, s.config().background_color);
  EXPECT_EQ(field(4), "_        ");
}

TEST_F(FormRun, AValueNotBelowTheEarlierInputAsksTheEarlierOneAgain) {
  for (const char* b : {"50", "40"}) {
    HeadlessPlatform fresh(dir.path());
    Session session(fresh, EditorVariant::standard);
    session.config() = s.config();
    fresh.type("40\r").type(b).type("\r");
    EXPECT_THROW(run_form(session, form), ScriptEnded);
    EXPECT_EQ(fresh.text(4, 42, 9), " 40_     ") << b;  // asked again from its stored value
    EXPECT_EQ(fresh.text(5, 42, 9), std::string(b) + "       ") << b;
  }
}

TEST_F(FormRun, ResultsRoundedAndRingingAboveTheirLimit) {
  p.type("40\r10.5\rx\rHH\rt\r");
  EXPECT_FALSE(run());
  EXPECT_EQ(field(6), "third    ");  // x and HH asked again
  EXPECT_EQ(field(9), " 29.5    ");
  EXPECT_EQ(field(10), " 9.83    ");  // 29.5 / 3 = 9.8333
  EXPECT_EQ(p.bells(), 0);
  HeadlessPlatform again(dir.path());
  Session session(again, EditorVariant::standard);
  session.config() = s.config();
  again.type("50\r10\rh\r");
  EXPECT_THROW(run_form(session, form), ScriptEnded);
  EXPECT_EQ(again.text(9, 42, 9), " 40      ");
  EXPECT_EQ(again.bells(), 1);  // 40 is above 30, 20 is not
}

TEST_F(FormRun, RecalculateLeadsBackToTheFirstOrTheLastInput) {
  // Y: three blanks over the answer, the inputs again from their values.
  p.type("40\r10\rh\ry\r");
  EXPECT_FALSE(run());
  EXPECT_EQ(field(12), "         ");
  EXPECT_EQ(field(4), " 40_     ");
  // Cursor up: the last input again.
  HeadlessPlatform up(dir.path());
  Session session(up, EditorVariant::standard);
  session.config() = s.config();
  up.type("40\r10\rh\r").key(key::up).type("t\rn\r");
  run_form(session, form);
  EXPECT_EQ(up.text(6, 42, 9), "third    ");
  EXPECT_EQ(up.text(10, 42, 9), " 10      ");
  // N and Escape leave the form.
  p.type("40\r10\rh\r").key(key::escape);
  EXPECT_TRUE(run());
}

}  // namespace
}  // namespace vela
