// The questions after a curve is drawn: every answer of every question,
// the graph files written, and the response graph put aside and brought
// back around the displacement-limited graph.
#include <gtest/gtest.h>

#include <cerrno>

#include "design_fixture.h"
#include "shared/graph_image.h"
#include "system_design/acoustics.h"

namespace vela {
namespace {

using test::data_source_question;
using test::filter_question;
using test::vented_scale_menu;

constexpr std::string_view r1 = "Do you wish to save response graph? (Y/N)";
constexpr std::string_view r3 = "Do you wish to do a displacement limited plot? (Y/N)";
constexpr std::string_view r9 = "Do you wish to do a response plot? (Y/N)";
constexpr std::string_view r10 = "Superimpose over previous graph? (Y/N)";
constexpr std::string_view d6 = "Do you wish to save displace-limited graph? (Y/N)";
constexpr std::string_view d8 = "Do another displacement limited plot? (Y/N)";
constexpr std::string_view d9 = r10;
constexpr std::string_view name = "Enter graph name (use DOS protocol):";
constexpr std::string_view qes = "Enter Driver Electrical Q, QES";
constexpr std::string_view pe = "Enter Driver Thermal Power Rating, Pe (Watts)";
constexpr std::string_view design_menu = "ONLINE: Vented/Sealed System Design";

// The vented curve of Fs 30, Qts .4, Vas 100 in 50 L at 30 Hz, QL 7, drawn.
const std::string at_r1 = "2\r1\rE\r30\r.4\r100\r50\r30\r7\rN\r";
const std::string at_r3 = at_r1 + "N\r";
const std::string at_r9_response = at_r3 + "N\r";
const std::string at_d1 = at_r3 + "Y\r";
const std::string at_d6 = at_d1 + ".45\r200\r100\r";
const std::string at_d8 = at_d6 + "N\r";
const std::string at_d9 = at_d8 + "Y\r";
const std::string at_r9_displacement = at_d8 + "N\r";

class Dialogue : public test::DesignTest, public ::testing::Test {
 protected:
  // Set pixels inside the graph box: the curves and the grid.
  static int box_pixels(const HeadlessPlatform& q) {
    int n = 0;
    for (int y = 21; y < 160; ++y)
      for (int x = 201; x < 639; ++x) n += q.graphics().point(x, y);
    return n;
  }
};

TEST_F(Dialogue, EveryAnswerOfEveryQuestion) {
  struct Case {
    std::string keys;
    std::string_view lands_on;  // a question or prompt, or a menu's title
  };
  const Case cases[] = {
      {at_r1 + "~", vented_scale_menu},
      {at_r1 + "^", filter_question},
      {at_r1 + "YE\r", r1},  // "YES" cannot be typed, "YE" is asked again
      {at_r1 + "Y\r", name},
      {at_r1 + "Y\r~", vented_scale_menu},
      {at_r1 + "Y\r^", r1},
      {at_r1 + "Y\r\r", name},
      {at_r1 + "Y\rBOX1\r", r3},
      {at_r3 + "~", vented_scale_menu},
      {at_r3 + "^", r1},
      {at_r3 + "Y\r", qes},
      {at_r3 + "Y\r~", vented_scale_menu},
      {at_d6 + "~", vented_scale_menu},
      {at_d6 + "^", pe},
      {at_d6 + "^^", "Enter Driver Total Volume Displacement, Vd (ccm)"},
      {at_d6 + "Y\r", name},
      {at_d6 + "Y\r^", d6},
      {at_d6 + "Y\r~", vented_scale_menu},
      {at_d6 + "Y\rBOX1\r", d8},
      {at_d8 + "~", vented_scale_menu},
      {at_d8 + "^", d6},
      {at_d9 + "~", vented_scale_menu},
      {at_d9 + "^", d8},
      {at_d9 + "N\r", qes},
      {at_d9 + "Y\r", qes},
      {at_r9_response + "~", vented_scale_menu},
      {at_r9_response + "^", r3},
      {at_r9_response + "N\r", design_menu},
      {at_r9_response + "Y\r", r10},
      {at_r9_displacement + "^", d8},
      {at_r9_displacement + "N\r", design_menu},
      {at_r9_displacement + "Y\r~", vented_scale_menu},
      {at_r9_displacement + "Y\r^", r9},
      {at_r9_displacement + "Y\rN\r", vented_scale_menu},
      {at_r9_displacement + "Y\rY\r", data_source_question},
      {at_r9_response + "Y\rY\r", data_source_question},
  };
  for (const Case& c : cases) {
    auto q = after(c.keys);
    if (c.lands_on.starts_with("ONLINE")) {
      EXPECT_EQ(q->text(1, 1, static_cast<int>(c.lands_on.size())), c.lands_on) << test::spell(c.keys);
    } else {
      EXPECT_TRUE(shows(*q, c.lands_on)) << test::spell(c.keys) << " shows " << q->row_text(23);
    }
  }
}

TEST_F(Dialogue, NamedGraphsAreWrittenAndTheNameIsOfferedAgain) {
  p.type(at_r1 + "Y\rBOX1\rY\r.45\r200\r100\rY\r");
  run();
  ASSERT_TRUE(dir.exists("GRAPHS/BOX1.GVR"));
  EXPECT_EQ(dir.read("GRAPHS/BOX1.GVR").size(), 16391u);
  EXPECT_TRUE(prompt_is(name));
  EXPECT_EQ(p.text(23, 60, 5), "BOX1_");
  HeadlessPlatform both(dir.path());
  both.type(at_r1 + "Y\rBOX1\rY\r.45\r200\r100\rY\r\r");
  run(both);
  EXPECT_TRUE(shows(both, d8));
  EXPECT_EQ(dir.read("GRAPHS/BOX1.GVD").size(), 16391u);
  EXPECT_NE(dir.read("GRAPHS/BOX1.GVD"), dir.read("GRAPHS/BOX1.GVR"));
}

TEST_F(Dialogue, FailedSaveAsksToTryAgain) {
  std::filesystem::remove(dir / "GRAPHS/VELA.CRL");
  auto asked = after(at_r1 + "Y\rBOX1\r");
  EXPECT_EQ(asked->text(23, 22, 34), "File not found.  Try Again? (Y/N) ");
  auto retry = after(at_r1 + "Y\rBOX1\rY\r");
  EXPECT_TRUE(shows(*retry, name));
  auto skipped = after(at_r1 + "Y\rBOX1\rN\r");
  EXPECT_TRUE(shows(*skipped, r3));
  auto escaped = after(at_r1 + "Y\rBOX1\r~");
  EXPECT_EQ(escaped->text(1, 1, 28), vented_scale_menu);
  EXPECT_FALSE(dir.exists("GRAPHS/BOX1.GVR"));
}

TEST_F(Dialogue, TemporaryFileFailuresOfferEnterOrEscape) {
  for (bool retry : {true, false}) {
    HeadlessPlatform q(dir.path());
    q.files().set_fault_hook([refusals = 1](FileOp op, const std::filesystem::path& path) mutable {
      return op == FileOp::open && path.filename() == "TEMP.GPH" && refusals-- > 0 ? EROFS : 0;
    });
    q.type(at_r3 + "Y\r");
    retry ? q.key(key::enter) : q.key(key::escape);
    run(q);
    if (retry) {
      EXPECT_TRUE(shows(q, qes)) << q.row_text(23);
    } else {
      EXPECT_EQ(q.text(1, 1, 28), vented_scale_menu);
    }
  }
  // TEMP.GPH unreadable when the response graph is wanted back.
  auto temporary_unreadable = [](FileOp op, const std::filesystem::path& path) {
    return op == FileOp::read && path.filename() == "TEMP.GPH" ? ENOENT : 0;
  };
  HeadlessPlatform lost(dir.path());
  lost.files().set_fault_hook(temporary_unreadable);
  lost.type(at_r9_displacement + "Y\rY\r");
  run(lost);
  EXPECT_EQ(lost.text(23, 22, 42), "File not found.  Press ENTER to try again ");
  HeadlessPlatform escaped(dir.path());
  escaped.files().set_fault_hook(temporary_unreadable);
  escaped.type(at_r9_displacement + "Y\rY\r").key(key::escape);
  run(escaped);
  EXPECT_EQ(escaped.text(1, 1, 28), vented_scale_menu);
}

TEST_F(Dialogue, FilterChangedFromTheSaveQuestionDrawsOverTheFirstCurve) {
  auto first = after(at_r1);
  EXPECT_EQ(first->graphics().point(420, 56), 1);  // .45 dB at 100 Hz
  auto back = after(at_r1 + "^");
  EXPECT_EQ(back->text(21, 1, 19), std::string(19, ' '));  // the read-out is gone
  auto second = after(at_r1 + "^Y\r40\r2\r");
  EXPECT_TRUE(shows(*second, r1));
  EXPECT_EQ(second->graphics().point(420, 56), 1);  // the first curve stays
  EXPECT_GT(box_pixels(*second), box_pixels(*first));
  EXPECT_NE(second->text(23, 9, 4), " .45");  // the read-out follows the new curve
}

TEST_F(Dialogue, PowerCurvesOnNewOrOnTheSameAxes) {
  auto one = after(at_d6);
  EXPECT_EQ(one->text(1, 9, 26), "Displacement-limited graph");
  EXPECT_EQ(one->text(23, 1, 19), "Cursor (Use F1-F4):");
  // Qes and Vd offered again and taken, Pe 100 made 50.
  auto same_axes = after(at_d9 + "Y\r\r\r\b\b\b50\r");
  auto new_axes = after(at_d9 + "N\r\r\r\b\b\b50\r");
  EXPECT_TRUE(shows(*same_axes, d6));
  EXPECT_TRUE(shows(*new_axes, d6));
  EXPECT_GT(box_pixels(*same_axes), box_pixels(*new_axes));
  EXPECT_EQ(new_axes->text(25, 9, 4), " 50 ");  // Pe 50 caps the power at 100 Hz
}

TEST_F(Dialogue, SealedPowerPanelShowsTheBoxOfTheLastResponse) {
  p.type("1\r1\rE\r30\r.4\r100\r50\rN\rN\rN\rY\r.45\r200\r100\r");
  run();
  EXPECT_TRUE(prompt_is(d6));
  EXPECT_EQ(p.text(15, 11, 4), " 50 ");
  EXPECT_EQ(p.text(16, 11, 2), "N ");
  EXPECT_EQ(p.text(17, 11, 7), ".65/52 ");
  EXPECT_EQ(p.text(20, 11, 4), "NONE");
  EXPECT_EQ(p.text(25, 9, 5), " 100 ");  // 345.9 W allowed at 100 Hz, capped by Pe
  EXPECT_TRUE(dir.exists("TEMP.GPH"));
}

TEST_F(Dialogue, ResponseGraphComesBackExactlyAfterThePowerGraph) {
  auto back = after(at_r9_displacement + "Y\rY\r");
  ASSERT_TRUE(dir.exists("TEMP.GPH"));
  GraphicsScreen stored;
  load_graph_image(FileSystem(dir.path()), "TEMP.GPH", stored);
  for (int y = 0; y < 172; ++y)  // above the prompt box, which asks for the data source now
    for (int x = 0; x < graphics_width; ++x)
      ASSERT_EQ(back->graphics().point(x, y), stored.point(x, y)) << x << "," << y;
  EXPECT_EQ(back->text(1, 1, 31), "ONLINE: Vented/14 dB Graph     ");
  EXPECT_EQ(back->text(8, 9, 3), "30 ");
  EXPECT_EQ(back->text(21, 1, 19), std::string(19, ' '));  // stored without its read-out
  EXPECT_EQ(back->graphics().point(420, 56), 1);

  // The next curve goes on the response axes of the 14 dB scale.
  auto next = after(at_r9_displacement + "Y\rY\rE\r\r\r\r\r\r\rN\r");
  EXPECT_TRUE(shows(*next, r1));
  EXPECT_EQ(next->text(23, 6, 7), "dB: .45");
}

TEST_F(Dialogue, ReadoutMovesWhileAQuestionWaits) {
  p.type(at_r1).key(key::f4).key(key::f4);
  run();
  EXPECT_EQ(p.text(22, 9, 4), " 200");  // index 87
  EXPECT_TRUE(prompt_is(r1));
  HeadlessPlatform q(dir.path());
  q.type(at_r1).key(key::f4).type("N\r").key(key::f1);
  run(q);
  EXPECT_TRUE(shows(q, r3));
  EXPECT_EQ(q.text(22, 9, 4), " 137");  // index 76
}

TEST_F(Dialogue, PowerAtTheTuningOfALosslessBoxIsCappedAndThePlotGoesOn) {
  // Fs = Fb = 40 Hz, QL 100000: the cone stands still at 40 Hz, where any
  // power is allowed; the curve goes on to its end and shows Pe there.
  const std::string lossless = "2\r1\rE\r40\r.4\r100\r50\r40\r100000\rN\rN\rY\r.45\r200\r100\r";
  p.type(lossless);
  for (int i = 0; i < 2; ++i) p.key(key::f3);
  for (int i = 0; i < 7; ++i) p.key(key::f1);  // from index 67 to 40
  run();
  EXPECT_TRUE(prompt_is(d6));
  EXPECT_EQ(p.text(24, 9, 4), " 40 ");
  EXPECT_EQ(p.text(25, 9, 5), " 100 ");
  EXPECT_EQ(p.graphics().point(x_table()[40], 67), 1);  // drawn on the 100 W row

  HeadlessPlatform last(dir.path());  // the curve went on to its end: index 133
  last.type(lossless);
  for (int i = 0; i < 6; ++i) last.key(key::f4);
  for (int i = 0; i < 6; ++i) last.key(key::f2);
  run(last);
  EXPECT_EQ(last.text(24, 9, 5), " 985 ");
  EXPECT_EQ(last.text(25, 9, 5), " 100 ");
}

}  // namespace
}  // namespace vela
