// The entry sequence of a design: the data-source question, the driver and
// box fields with their ranges and suggestions, the filling and filter
// questions, and every way back with Escape and cursor up.
#include <gtest/gtest.h>

#include "design_fixture.h"

namespace vela {
namespace {

using test::data_source_question;
using test::filter_question;
using test::vented_scale_menu;

// The volume and tuning prompts are followed on the screen by suggested values, so these texts are
// matched against the beginning of what is shown, not the whole row.
constexpr std::string_view fs_prompt = "Enter Driver Resonant Frequency, Fs (Hertz)";
constexpr std::string_view qts_prompt = "Enter Driver Total Q, Qts";
constexpr std::string_view vas_prompt = "Enter Driver Compliance, Vas (liters)";
constexpr std::string_view vb_prompt = "Enter Box Volume, Vb (L)";
constexpr std::string_view fb_prompt = "Enter Box Tuning Freq, Fb (hertz)";
constexpr std::string_view ql_prompt = "Enter Box Losses, QL";
constexpr std::string_view filling_prompt = "Enter Filling Material? (Y/N)";
constexpr std::string_view fp_prompt = "Enter Filter Peak Boost frequency, Fp (hertz)";
constexpr std::string_view q_prompt = "Enter Filter Shape, Q";
constexpr std::string_view sealed_scale_menu = "ONLINE: Sealed System Design";

// Tests drive the program in two ways: after(keys) returns a separate run whose screen can be
// read, so several can be compared side by side, while `p` takes keys step by step and run() then
// plays them. In the key strings ^ is cursor up and ~ is Escape.
class Entry : public test::DesignTest, public ::testing::Test {};

TEST_F(Entry, EveryWayBackOfTheSequence) {
  struct Case {
    const char* keys;
    std::string_view lands_on;  // a prompt, or the title of the graph scale menu
  };
  // The first number picks the sealed (1) or vented (2) design, the second the graph scale, and E
  // the entry by hand. Cursor up goes back one question and stays put at the data-source question;
  // Escape leaves for the scale menu of the same design. Answers such as x, YE and YES bring the
  // same question again, as only the single letters count.
  const Case cases[] = {
      {"2\r1\r^", data_source_question},
      {"2\r1\r~", vented_scale_menu},
      {"2\r1\rx\r", data_source_question},
      {"2\r1\rE\r^", data_source_question},
      {"2\r1\rE\r~", vented_scale_menu},
      {"2\r1\rE\r30\r^", fs_prompt},
      {"2\r1\rE\r30\r.4\r^", qts_prompt},
      {"2\r1\rE\r30\r.4\r~", vented_scale_menu},
      {"2\r1\rE\r30\r.4\r100\r^", vas_prompt},
      {"2\r1\rE\r30\r.4\r100\r~", vented_scale_menu},
      {"2\r1\rE\r30\r.4\r100\r50\r^", vb_prompt},
      {"2\r1\rE\r30\r.4\r100\r50\r~", vented_scale_menu},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r^", fb_prompt},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r~", vented_scale_menu},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r7\r^", ql_prompt},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r7\r~", vented_scale_menu},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r7\rYE\r", filter_question},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r7\rY\r^", filter_question},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r7\rY\r~", vented_scale_menu},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r7\rY\r40\r^", fp_prompt},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r7\rY\r40\r~", vented_scale_menu},
      {"1\r1\rE\r30\r.4\r100\r50\r^", vb_prompt},
      {"1\r1\rE\r30\r.4\r100\r50\r~", sealed_scale_menu},
      {"1\r1\rE\r30\r.4\r100\r50\rYES\r", filling_prompt},
      {"1\r1\rE\r30\r.4\r100\r50\rN\r^", filling_prompt},
      {"1\r1\rE\r30\r.4\r100\r50\rN\r~", sealed_scale_menu},
  };
  for (const Case& c : cases) {
    auto q = after(c.keys);
    // Menu titles stand on row 1 and prompts on row 23, so the expected text decides where to
    // look.
    bool menu = c.lands_on.starts_with("ONLINE");
    if (menu) {
      EXPECT_EQ(q->text(1, 1, static_cast<int>(c.lands_on.size())), c.lands_on) << test::spell(c.keys);
    } else {
      EXPECT_TRUE(shows(*q, c.lands_on)) << test::spell(c.keys) << " shows " << q->row_text(23);
    }
  }
}

TEST_F(Entry, RangesOfTheFields) {
  const std::string driver = "2\r1\rE\r30\r.4\r100\r";
  // Leads up to the filter frequency, the first field after the filter question is answered with
  // Y.
  const std::string vented_box = driver + "50\r30\r7\rY\r";
  struct Case {
    std::string to_field;
    const char* typed;
    bool accepted;
  };
  // Values sit at or just beyond the limits, as with Fs, where 1 and 20000 are taken but .99 and
  // 20000.1 are not. Leading digits count, so 12abc passes as 12, while abc has none and is
  // refused.
  const Case cases[] = {
      {"2\r1\rE\r", "", false},  // empty is 0
      {"2\r1\rE\r", ".99", false},
      {"2\r1\rE\r", "1", true},
      {"2\r1\rE\r", "20000", true},
      {"2\r1\rE\r", "20000.1", false},
      {"2\r1\rE\r", "12abc", true},
      {"2\r1\rE\r", "abc", false},
      {"2\r1\rE\r30\r", ".001", true},
      {"2\r1\rE\r30\r", "1001", false},
      {"2\r1\rE\r30\r.4\r", ".001", false},  // the low end of Vas is refused
      {"2\r1\rE\r30\r.4\r", ".0011", true},
      {"2\r1\rE\r30\r.4\r", "100001", false},
      {driver, ".001", true},  // the low end of Vb is taken
      {driver, "1e6", false},
      {driver + "50\r", ".5", false},
      {driver + "50\r30\r", ".09", false},
      {driver + "50\r30\r", ".1", true},
      {vented_box, "20001", false},
      {vented_box + "40\r", ".01", true},
      {vented_box + "40\r", "100.1", false},
  };
  for (const Case& c : cases) {
    // Acceptance is judged by the prompt: a refused value brings the same field again. The first
    // 20 characters are enough to tell the fields apart, and for the volume and tuning prompts
    // they end before the suggestions, so changing numbers cannot look like a new field.
    auto before = after(c.to_field);
    std::string field_prompt = before->text(23, 22, 20);
    auto q = after(c.to_field + c.typed + "\r");
    bool moved_on = q->text(23, 22, 20) != field_prompt;
    EXPECT_EQ(moved_on, c.accepted) << test::spell(c.to_field) << " typed " << c.typed;
  }
}

TEST_F(Entry, RefusedValueOffersTheStoredValueAgain) {
  DesignRecord r;
  r.fs = 40;
  write_record(r);
  // The two backspaces remove the stored 40 before 0.5 is typed, which is below the lowest Fs of
  // 1. The field must then offer 40 again, not the refused text.
  p.type("2\r1\rE\r").key(key::backspace).key(key::backspace).type("0.5\r");
  run();
  EXPECT_TRUE(prompt_is(fs_prompt));
  EXPECT_EQ(p.text(8, 9, 9), " 40_     ");
}

TEST_F(Entry, ChangedDriverValueMakesTheDriverUnnamedAtOnce) {
  const DesignRecord r = named_driver();
  write_record(r);
  auto same = after("2\r1\rE\r\r\r\r");  // every value taken back unchanged
  EXPECT_EQ(same->text(4, 1, 20), r.brand_name);
  EXPECT_EQ(same->text(5, 1, 20), r.model_number);
  EXPECT_TRUE(shows(*same, vb_prompt));

  // The backspace takes off the last character of the stored Fs and 1 replaces it. The names must
  // be gone while the program is only at the Qts question, before the other values are confirmed.
  auto changed = after("2\r1\rE\r\b1\r");
  EXPECT_TRUE(shows(*changed, qts_prompt));
  EXPECT_EQ(changed->text(4, 1, 20), unspecified_brand);
  EXPECT_EQ(changed->text(5, 1, 20), unspecified_model);
}

TEST_F(Entry, PromptsCarryTheSuggestions) {
  const std::string driver = "E\r30\r.4\r100\r";
  auto vented_vb = after("2\r1\r" + driver);
  EXPECT_EQ(vented_vb->text(23, 22, 56), "Enter Box Volume, Vb (L)   VB4=97  VB6=66" + std::string(15, ' '));
  // This prompt with its suggestions is 50 characters long, the volume prompt 41. Without
  // clearing, going back would leave nine old characters in columns 63 to 71, which is why the
  // checks include the blanks after the text.
  auto vented_fb = after("2\r1\r" + driver + "50\r");
  EXPECT_EQ(vented_fb->text(23, 22, 53), "Enter Box Tuning Freq, Fb (hertz)   FB4=37  FB6=23   ");
  // Back to Vb (the longer prompt leaves nothing behind), another volume, and
  // FB4 follows it while FB6 stays.
  auto back = after("2\r1\r" + driver + "50\r^");
  EXPECT_EQ(back->text(23, 22, 58), "Enter Box Volume, Vb (L)   VB4=97  VB6=66" + std::string(17, ' '));
  // The field offers the 50 entered before, so two backspaces clear it for 100. FB4 falls from 37
  // to 30 with the larger volume.
  auto other = after("2\r1\r" + driver + "50\r^\b\b100\r");
  EXPECT_TRUE(shows(*other, "Enter Box Tuning Freq, Fb (hertz)   FB4=30  FB6=23   "));

  auto sealed_vb = after("1\r1\r" + driver);
  EXPECT_TRUE(shows(*sealed_vb, "Enter Box Volume, Vb (L)   VBU=14.9  VBF=9.5"));
}

TEST_F(Entry, APromptTooLongForItsBoxIsCutAndLeavesNothingBehind) {
  // Qts 1000 and Vas 100000 make the volume suggestions
  // "VB4=1.588658E+16  VB6=4.100001E+11": 61 characters of prompt, where the
  // box holds 58 (columns 22 to 79; column 80 holds its right edge).
  const std::string at_vb = "2\r1\rE\r30\r1000\r100000\r";
  auto long_prompt = after(at_vb);
  EXPECT_EQ(long_prompt->text(23, 22, 58), "Enter Box Volume, Vb (L)   VB4=1.588658E+16  VB6=4.100001E");
  // The three characters cut off, "+11", would otherwise run over the right edge in column 80 and
  // on to the next row. The dots checked are the box's right and bottom lines and the panel's part
  // of row 24, which should be empty.
  const GraphicsScreen& g = long_prompt->graphics();
  for (int y = 173; y <= 186; ++y) EXPECT_EQ(g.point(639, y), 1) << "right edge, y " << y;
  for (int x = 160; x <= 639; ++x) EXPECT_EQ(g.point(x, 187), 1) << "bottom line, x " << x;
  for (int y = 184; y <= 191; ++y)  // nothing wrapped onto row 24 of the panel
    for (int x = 0; x < 160; ++x) EXPECT_EQ(g.point(x, y), 0) << x << "," << y;

  // Back to Vas: its shorter prompt leaves none of the long one behind.
  auto back = after(at_vb + "^");
  EXPECT_EQ(back->text(23, 22, 58), std::string(vas_prompt) + std::string(58 - vas_prompt.size(), ' '));
}

TEST_F(Entry, SealedBoxFillingAndItsQtcFc) {
  const std::string box = "1\r1\rE\r30\r.4\r100\r50\r";
  auto asked = after(box + "x\r");
  EXPECT_TRUE(shows(*asked, filling_prompt));
  auto empty_box = after(box + "n\r");
  EXPECT_TRUE(shows(*empty_box, filter_question));
  // The panel shows Qtc and Fc. For a sealed box Fc is Fs times the root of 1 + Vas / Vb, here 30
  // * 1.732 = 52; the filling lowers both values, to .58/49.
  EXPECT_EQ(empty_box->text(15, 9, 11), ".65/52     ");
  auto filled = after(box + "Y\r");
  EXPECT_EQ(filled->text(15, 9, 11), ".58/49     ");
  // The answer is offered when the sealed design is entered again.
  auto again = after(box + "Y\r~1\rE\r\r\r\r\r");
  EXPECT_EQ(again->text(14, 9, 3), "Y_ ");
}

TEST_F(Entry, VentedValuesAreOfferedAgainForTheNextVentedDesign) {
  // After E each Enter takes back one stored value, so three Enters stop at Vb; the next two runs
  // add one each to reach Fb and QL. The underscore is the cursor behind the offered value.
  auto q = after("2\r1\rE\r30\r.4\r100\r50\r30\r7\rN\r~1\rE\r\r\r\r");
  EXPECT_EQ(q->text(13, 9, 4), " 50_");
  auto fb = after("2\r1\rE\r30\r.4\r100\r50\r30\r7\rN\r~1\rE\r\r\r\r\r");
  EXPECT_EQ(fb->text(14, 9, 4), " 30_");
  auto ql = after("2\r1\rE\r30\r.4\r100\r50\r30\r7\rN\r~1\rE\r\r\r\r\r\r");
  EXPECT_EQ(ql->text(15, 9, 3), " 7_");
}

TEST_F(Entry, FilterAnsweredNoShowsNoneAndPlotsTheBoxAlone) {
  vented_curve();
  run();
  EXPECT_EQ(p.text(18, 9, 4), "NONE");
  EXPECT_EQ(p.text(19, 9, 4), "NONE");
  EXPECT_TRUE(prompt_is(test::save_response_question)) << p.row_text(23);
  EXPECT_EQ(p.text(1, 61, 20), "ESCAPE: Select Graph");
  // The cursor box starts at 100 Hz, so its reading gives one known point of the curve without
  // moving the cursor.
  EXPECT_EQ(p.text(21, 1, 19), "Cursor (Use F1-F4):");
  EXPECT_EQ(p.text(22, 9, 4), " 100");
  EXPECT_EQ(p.text(23, 9, 4), " .45");  // the box response at 100 Hz, to hundredths
  EXPECT_EQ(p.graphics().point(420, 56), 1);  // and drawn on the 14 dB scale
}

TEST_F(Entry, FilterValuesShapeTheCurve) {
  // A boost at 40 Hz with Q 2 lifts the response there.
  vented_14db();
  typed_driver();
  p.type("50\r30\r7\rY\r40\r2\r");
  run();
  EXPECT_TRUE(prompt_is(test::save_response_question)) << p.row_text(23);
  EXPECT_EQ(p.text(18, 9, 3), "40 ");
  EXPECT_EQ(p.text(19, 9, 2), "2 ");
  // The exact value is left open: it is enough that the reading at 100 Hz differs from the .45 of
  // the same box without a filter.
  EXPECT_NE(p.text(23, 9, 4), " .45");
}

TEST_F(Entry, EscapeWhilePlottingStopsTheCurve) {
  vented_14db();
  typed_driver();
  // This Escape arrives while the curve is being drawn, not at a question. It stops only the
  // drawing: the program still goes on to ask about saving the response and does not return to the
  // scale menu.
  p.type("50\r30\r7\rN\r").key_during_work(key::escape);
  run();
  EXPECT_TRUE(prompt_is(test::save_response_question)) << p.row_text(23);
  EXPECT_EQ(p.text(23, 9, 5), "-100 ");  // 100 Hz was not reached
}

}  // namespace
}  // namespace vela
