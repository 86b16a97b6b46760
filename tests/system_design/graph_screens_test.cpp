#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "system_design/graph_screen.h"
#include "system_design/power_screen.h"
#include "system_design/readout.h"

namespace vela::system_design {
namespace {

using test_support::every;
using test_support::GraphTest;

class Screens : public GraphTest {
 protected:
  GraphPanel panel(SystemType type) const {
    return {"Vented/14 dB Graph     ", type, "Brand Unspecified   ", "Model Unspecified   ", "03-04-1988"};
  }
  void expect_frame() {
    EXPECT_EQ(set_columns(12, 0, 639), every(0, 639, 1));
    EXPECT_EQ(set_rows(160, 12, 199), every(12, 199, 1));
    EXPECT_EQ(set_columns(172, 160, 639), every(160, 639, 1));
    EXPECT_EQ(set_columns(187, 160, 639), every(160, 639, 1));
    EXPECT_EQ(set_columns(173, 161, 639), every(161, 639, 1));
    EXPECT_EQ(set_columns(186, 161, 639), every(161, 639, 1));
    EXPECT_EQ(set_rows(161, 172, 187), every(172, 187, 1));
    EXPECT_EQ(set_rows(639, 172, 187), every(172, 187, 1));
    EXPECT_EQ(set_rows(400, 174, 185), std::vector<int>{});
    EXPECT_EQ(p.text(1, 38, 6), " VELA ");
    EXPECT_EQ(p.text(1, 61, 20), "ESCAPE: Select Graph");
    EXPECT_EQ(p.text(25, 22, 16), "Date: 03-04-1988");
  }
};

TEST_F(Screens, ResponseScreenLayoutForBothSystemTypes) {
  for (SystemType type : {SystemType::sealed, SystemType::vented}) {
    p.select_text_mode();
    g.mode = GraphMode::displacement;
    draw_response_screen(s, g, panel(type), GraphScale::db14);
    EXPECT_TRUE(p.graphics_mode());
    EXPECT_EQ(g.mode, GraphMode::response);
    expect_frame();
    EXPECT_EQ(p.text(1, 1, 31), "ONLINE: Vented/14 dB Graph     ");
    const std::pair<int, const char*> rows[] = {
        {3, "Driver Brand/Model  "}, {4, "Brand Unspecified   "}, {5, "Model Unspecified   "},
        {7, "Driver Parameters:  "}, {8, "Fs (Hz):            "}, {9, "    Qts:            "},
        {10, "Vas (L):            "}, {12, "Box Parameters:     "}, {13, " Vb (L):            "},
        {17, "Filter Parameters:  "}, {18, "Fp (Hz):            "}, {19, "      Q:            "},
        {21, "                    "}};
    for (auto [row, text] : rows) EXPECT_EQ(p.text(row, 1, 20), text) << row;
    if (type == SystemType::sealed) {
      EXPECT_EQ(p.text(14, 1, 9), "Filling: ");
      EXPECT_EQ(p.text(15, 1, 9), " Qtc/Fc: ");
    } else {
      EXPECT_EQ(p.text(14, 1, 9), "Fb (Hz): ");
      EXPECT_EQ(p.text(15, 1, 9), "     QL: ");
    }
    // The 14 dB axes are there: a tick at every other row left of the box.
    EXPECT_EQ(set_rows(197, 14, 163), every(20, 160, 2));
  }
}

TEST_F(Screens, DisplacementScreenPanelAndPowerAxes) {
  draw_response_screen(s, g, panel(SystemType::vented), GraphScale::db14);
  show_readout(s, g);
  draw_displacement_screen(s, g, panel(SystemType::sealed), "Select Graph");
  EXPECT_EQ(g.mode, GraphMode::displacement);
  EXPECT_FALSE(g.readout_shown);
  expect_frame();
  EXPECT_EQ(p.text(1, 1, 36), "ONLINE: Displacement-limited graph  ");
  const std::pair<int, const char*> rows[] = {
      {3, "Driver Brand/Model"}, {7, "Driver Parameters:"}, {8, "  Fs (Hz):"},  {9, "      Qes:"},
      {10, "  Vas (L):"},        {11, " Vd (ccm):"},        {12, "   Pe (W):"},   {14, "Box Parameters:   "},
      {15, "   Vb (L):"},        {16, "  Filling:"},        {17, "   Qtc/Fc:"},   {19, "Filter Parameters:"},
      {20, "  Fp (Hz):"},        {21, "        Q:"},        {22, "          "}};
  for (auto [row, text] : rows) EXPECT_EQ(p.text(row, 1, static_cast<int>(std::string_view(text).size())), text) << row;
  // The power rows and no decibel ticks.
  EXPECT_EQ(set_rows(194, 14, 163),
            (std::vector<int>{20, 34, 39, 44, 53, 67, 81, 85, 91, 99, 113, 127, 132, 138, 146, 160}));
  EXPECT_EQ(set_rows(197, 14, 163), set_rows(194, 14, 163));

  draw_displacement_screen(s, g, panel(SystemType::vented), "Select Graph");
  EXPECT_EQ(p.text(16, 1, 10), "       Fb:");
  EXPECT_EQ(p.text(17, 1, 10), "       QL:");
}

TEST_F(Screens, DisplacementValuesWithAndWithoutFilter) {
  draw_displacement_screen(s, g, panel(SystemType::sealed), "Select Graph");
  s.screen().write_at(23, 22, "Do you wish to do a displacement limited plot? (Y/N)");
  DisplacementValues v;
  v.system_type = SystemType::sealed;
  v.brand_name = "Acme                ";
  v.model_number = "W12                 ";
  v.fs = 30;
  v.vas = 100;
  v.vb = 50.5f;
  v.filling = "N";
  v.qtc_fc_text = ".65/52";
  write_displacement_values(s, v);
  EXPECT_EQ(p.text(23, 22, 45), std::string(45, ' '));
  EXPECT_EQ(p.text(4, 1, 20), "Acme                ");
  EXPECT_EQ(p.text(5, 1, 20), "W12                 ");
  const std::pair<int, const char*> values[] = {{8, " 30 "},   {10, " 100 "}, {15, " 50.5 "},
                                                {16, "N"},     {17, ".65/52"}, {20, "NONE"},
                                                {21, "NONE"}};
  for (auto [row, text] : values)
    EXPECT_EQ(p.text(row, 11, static_cast<int>(std::string_view(text).size())), text) << row;

  v.system_type = SystemType::vented;
  v.fb = 30;
  v.ql = 7;
  v.fp = 25;
  v.filter_q = 0.7071f;
  write_displacement_values(s, v);
  const std::pair<int, const char*> vented[] = {{16, " 30 "}, {17, " 7 "}, {20, " 25 "}, {21, " .7071 "}};
  for (auto [row, text] : vented)
    EXPECT_EQ(p.text(row, 11, static_cast<int>(std::string_view(text).size())), text) << row;
}

}  // namespace
}  // namespace vela::system_design
