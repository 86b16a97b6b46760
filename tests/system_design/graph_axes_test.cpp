#include "system_design/graph_axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "graph_fixture.h"
#include "shared/graph_image.h"
#include "shared/digit_glyphs.h"

namespace vela::system_design {
namespace {

using test_support::every;
using test_support::GraphTest;

// The glyphs as their moves draw them, 6 x 5 pixels from the start point.
const char* const digit_art[10][5] = {
    {"######", "#....#", "#....#", "#....#", "######"},  // 0
    {"#.....", "#.....", "#.....", "#.....", "#....."},  // 1
    {"######", ".....#", "######", "#.....", "######"},  // 2
    {"######", ".....#", "######", ".....#", "######"},  // 3
    {"#....#", "#....#", "######", ".....#", ".....#"},  // 4
    {"######", "#.....", "######", ".....#", "######"},  // 5
    {"######", "#.....", "######", "#....#", "######"},  // 6
    {"######", ".....#", "....#.", "...#..", "...#.."},  // 7
    {"######", "#....#", "######", "#....#", "######"},  // 8
    {"######", "#....#", "######", ".....#", "######"},  // 9
};

// Pixels of a label as the axes must show them: digits from the art above
// with their tops 2 above the row, a sign a 7-pixel bar on the row, plus
// crossed by a 5-pixel stroke 3 right of the bar's start.
struct Label {
  int y;
  std::string text;
  std::vector<int> xs;
};
using PixelSet = std::set<std::pair<int, int>>;

void add_label(PixelSet& pixels, const Label& l, int top) {
  for (std::size_t k = 0; k < l.text.size(); ++k) {
    int x = l.xs.at(k);
    char c = l.text[k];
    if (c == '-' || c == '+') {
      for (int i = 0; i < 7; ++i) pixels.insert({x + i, l.y});
      if (c == '+')
        for (int i = -2; i <= 2; ++i) pixels.insert({x + 3, l.y + i});
      continue;
    }
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 6; ++col)
        if (digit_art[c - '0'][r][col] == '#') pixels.insert({x + col, top + r});
  }
}

struct Tick {
  int x0;
  std::vector<int> rows;
};

struct ScaleCase {
  GraphScale scale;
  std::vector<int> rows_4444;
  std::vector<int> rows_4040;
  std::vector<Tick> ticks;
  std::vector<Label> labels;
};

std::vector<Label> db14_labels() {
  std::vector<Label> l = {{20, "+4", {176, 185}}, {30, "+3", {176, 185}}, {40, "+2", {176, 185}},
                          {50, "+1", {180, 190}}, {60, "0", {185}},       {70, "-1", {180, 190}},
                          {160, "-10", {173, 182, 185}}};
  for (int d = 2; d <= 9; ++d) l.push_back({60 + 10 * d, "-" + std::to_string(d), {176, 185}});
  return l;
}

const std::vector<int> power_rows = {160, 146, 138, 132, 127, 113, 99, 91, 85, 81, 67, 53, 44, 39, 34, 20};

std::vector<ScaleCase> scale_cases() {
  return {
      {GraphScale::db14, every(30, 150, 10), {}, {{197, every(20, 160, 2)}, {194, every(20, 160, 10)}},
       db14_labels()},
      {GraphScale::db35,
       every(40, 140, 20),
       {48, 72},
       {{196, every(20, 160, 4)}, {198, every(22, 158, 4)}, {194, every(20, 160, 20)}},
       {{20, "+10", {173, 182, 185}},
        {40, "+5", {176, 185}},
        {60, "0", {185}},
        {80, "-5", {176, 185}},
        {100, "-10", {173, 182, 185}},
        {120, "-15", {173, 182, 185}},
        {140, "-20", {168, 177, 185}},
        {160, "-25", {168, 177, 185}}}},
      {GraphScale::db70,
       every(40, 140, 20),
       {54, 66},
       {{196, every(20, 160, 10)}, {198, every(22, 158, 2)}, {194, every(20, 160, 20)}},
       {{20, "+20", {168, 177, 185}},
        {40, "+10", {173, 182, 185}},
        {60, "0", {185}},
        {80, "-10", {173, 182, 185}},
        {100, "-20", {168, 177, 185}},
        {120, "-30", {168, 177, 185}},
        {140, "-40", {168, 177, 185}},
        {160, "-50", {168, 177, 185}}}},
      {GraphScale::w1000,
       power_rows,
       {},
       {{194, power_rows}},
       {{160, "1", {190}},
        {127, "5", {185}},
        {113, "10", {182, 185}},
        {81, "50", {177, 185}},
        {67, "100", {174, 177, 185}},
        {34, "500", {169, 177, 185}},
        {20, "1000", {166, 169, 177, 185}}}},
  };
}

std::vector<int> inside(const std::vector<int>& rows, int lo, int hi) {
  std::vector<int> out;
  for (int r : rows)
    if (r >= lo && r <= hi) out.push_back(r);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

class Axes : public GraphTest {
 protected:
  // The pixels of the rectangle that are set.
  PixelSet set_pixels(int x1, int y1, int x2, int y2) const {
    PixelSet out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (p.graphics().point(x, y)) out.insert({x, y});
    return out;
  }
};

TEST_F(Axes, DigitGlyphsAndSignsFollowTheirMoves) {
  for (int d = 0; d <= 9; ++d) {
    screen().clear();
    draw_digit(screen(), d, 10, 10);
    std::string expected = "........\n";
    for (const char* row : digit_art[d]) expected += "." + std::string(row) + ".\n";
    expected += "........\n";
    EXPECT_EQ(art(9, 9, 16, 15), expected) << "digit " << d;
  }
  screen().clear();
  draw_plus(screen(), 10, 12);
  draw_minus(screen(), 20, 12);
  EXPECT_EQ(art(9, 9, 28, 15),
            "....................\n"
            "....#...............\n"
            "....#...............\n"
            ".#######...#######..\n"
            "....#...............\n"
            "....#...............\n"
            "....................\n");
}

TEST_F(Axes, BoxFrequencyGridTicksAndBottomLabels) {
  const std::vector<int> grid = {266, 304, 332, 353, 371, 385, 398, 409, 420,
                                 486, 524, 552, 573, 591, 605, 618, 629};
  std::vector<int> row21 = grid;
  row21.push_back(238);
  row21.push_back(458);
  std::sort(row21.begin(), row21.end());
  const std::vector<int> ticks = {200, 238, 287, 319, 343, 353, 420, 458, 507, 539, 563, 573};

  for (const ScaleCase& c : scale_cases()) {
    SCOPED_TRACE(static_cast<int>(c.scale));
    screen().clear();
    draw_graph_axes(screen(), c.scale);
    // The box's four sides.
    EXPECT_EQ(set_columns(20, 200, 639), every(200, 639, 1));
    EXPECT_EQ(set_columns(160, 200, 639), every(200, 639, 1));
    EXPECT_EQ(set_rows(200, 20, 160), every(20, 160, 1));
    EXPECT_EQ(set_rows(639, 20, 160), every(20, 160, 1));
    // Dotted verticals: 5555h sets every other pixel from y = 21, 4444h one in
    // four (21, 25, ...); row 22 meets neither.
    EXPECT_EQ(set_columns(21, 201, 638), row21);
    EXPECT_EQ(set_columns(22, 201, 638), std::vector<int>{});
    for (int x : grid) EXPECT_EQ(set_rows(x, 21, 29), (std::vector<int>{21, 23, 25, 27, 29})) << x;
    EXPECT_EQ(set_rows(238, 21, 29), (std::vector<int>{21, 25, 29}));
    EXPECT_EQ(set_rows(458, 21, 29), (std::vector<int>{21, 25, 29}));
    // Ticks below the box, and nothing between them and the labels.
    EXPECT_EQ(set_columns(161, 195, 639), ticks);
    EXPECT_EQ(set_columns(162, 195, 639), ticks);
    EXPECT_EQ(set_columns(163, 195, 639), std::vector<int>{});
    // Bottom labels with their tops at 165.
    PixelSet bottom;
    for (const Label& l : {Label{0, "10", {196, 199}}, Label{0, "50", {346, 354}},
                           Label{0, "100", {413, 416, 424}}, Label{0, "500", {563, 571, 579}}})
      add_label(bottom, l, 165);
    EXPECT_EQ(set_pixels(161, 163, 639, 199), bottom);
  }
}

TEST_F(Axes, VerticalGridTicksAndLabelsOfEachScale) {
  for (const ScaleCase& c : scale_cases()) {
    SCOPED_TRACE(static_cast<int>(c.scale));
    screen().clear();
    draw_graph_axes(screen(), c.scale);
    // 4444h rows are set at x = 201, 205, ...; 4040h rows at 201, 209, ...
    std::vector<int> both = c.rows_4444;
    both.insert(both.end(), c.rows_4040.begin(), c.rows_4040.end());
    EXPECT_EQ(set_rows(205, 21, 159), inside(c.rows_4444, 21, 159));
    EXPECT_EQ(set_rows(209, 21, 159), inside(both, 21, 159));
    EXPECT_EQ(set_rows(201, 21, 159), inside(both, 21, 159));
    EXPECT_EQ(set_rows(203, 21, 159), std::vector<int>{});
    for (int y : c.rows_4040) EXPECT_EQ(set_columns(y, 201, 217), (std::vector<int>{201, 209, 217}));
    // A tick from x0 reaches the box, so column x shows the ticks starting at or left of it.
    for (int x = 191; x <= 199; ++x) {
      std::vector<int> rows;
      for (const Tick& t : c.ticks)
        if (t.x0 <= x) rows.insert(rows.end(), t.rows.begin(), t.rows.end());
      EXPECT_EQ(set_rows(x, 0, 163), inside(rows, 0, 163)) << "column " << x;
    }
    // The labels left of the box, and nothing else there.
    PixelSet labels;
    for (const Label& l : c.labels) add_label(labels, l, l.y - 2);
    EXPECT_EQ(set_pixels(0, 0, 192, 163), labels);
  }
}

// The label characters of a screen's text cells, as row, first column and
// the text of each run of adjacent label cells.
struct LabelText {
  int row, col;
  std::string text;
  bool operator==(const LabelText&) const = default;
};

std::vector<LabelText> label_texts(const GraphicsScreen& g) {
  std::vector<LabelText> out;
  for (int r = 1; r <= screen_rows; ++r)
    for (int c = 1; c <= screen_cols; ++c) {
      CellText t = g.text_at(r, c);
      if (t.kind != CellText::Kind::label) continue;
      if (!out.empty() && out.back().row == r && out.back().col + static_cast<int>(out.back().text.size()) == c)
        out.back().text += static_cast<char>(t.ch);
      else
        out.push_back({r, c, std::string(1, static_cast<char>(t.ch))});
    }
  return out;
}

std::ostream& operator<<(std::ostream& o, const LabelText& l) {
  return o << "(" << l.row << "," << l.col << ") \"" << l.text << "\"";
}

TEST_F(Axes, EachLabelStandsAsItsCharactersInTheCellsWhereItIsDrawn) {
  // Worked from the glyph positions: a glyph's cell holds the middle of its
  // pixels (the row of a side label is that of its labelled row y, a bottom
  // label's middle is y = 167 in row 21), the glyphs of one label stand in
  // adjacent cells (in "-10" the sign and the 1 both fall into column 23,
  // so the sign moves to 22), and the frequency labels, which would touch
  // the lowest side label in row 21, stand in row 22.
  const std::vector<LabelText> bottom = {{22, 25, "10"}, {22, 44, "50"}, {22, 52, "100"}, {22, 71, "500"}};
  struct Case {
    GraphScale scale;
    std::vector<LabelText> side;
  };
  const Case cases[] = {
      {GraphScale::db14, {{3, 23, "+4"}, {4, 23, "+3"}, {6, 23, "+2"}, {7, 23, "+1"}, {8, 24, "0"},
                          {9, 23, "-1"}, {11, 23, "-2"}, {12, 23, "-3"}, {13, 23, "-4"}, {14, 23, "-5"},
                          {16, 23, "-6"}, {17, 23, "-7"}, {18, 23, "-8"}, {19, 23, "-9"}, {21, 22, "-10"}}},
      {GraphScale::db35, {{3, 22, "+10"}, {6, 23, "+5"}, {8, 24, "0"}, {11, 23, "-5"}, {13, 22, "-10"},
                          {16, 22, "-15"}, {18, 22, "-20"}, {21, 22, "-25"}}},
      {GraphScale::db70, {{3, 22, "+20"}, {6, 22, "+10"}, {8, 24, "0"}, {11, 22, "-10"}, {13, 22, "-20"},
                          {16, 22, "-30"}, {18, 22, "-40"}, {21, 22, "-50"}}},
      {GraphScale::w1000, {{3, 21, "1000"}, {5, 22, "500"}, {9, 22, "100"}, {11, 23, "50"}, {15, 23, "10"},
                           {16, 24, "5"}, {21, 24, "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scale));
    screen().clear();
    draw_graph_axes(screen(), c.scale);
    std::vector<LabelText> expected = c.side;
    expected.insert(expected.end(), bottom.begin(), bottom.end());
    std::sort(expected.begin(), expected.end(),
              [](const LabelText& a, const LabelText& b) { return std::pair(a.row, a.col) < std::pair(b.row, b.col); });
    EXPECT_EQ(label_texts(screen()), expected);
    // A saved graph shown again finds the same labels in its pixels.
    GraphicsScreen shown;
    show_graph_image(shown, screen().image());
    EXPECT_EQ(label_texts(shown), expected);
  }
}

TEST_F(Axes, OnlyWholeGlyphsWithNothingAroundThemAreFoundAsLabelGlyphs) {
  for (GraphScale scale : {GraphScale::db14, GraphScale::db35, GraphScale::db70, GraphScale::w1000}) {
    screen().clear();
    draw_graph_axes(screen(), scale);
    std::vector<LabelGlyph> drawn = axis_labels(scale);
    std::vector<LabelGlyph> found = find_label_glyphs(screen().image());
    auto order = [](const LabelGlyph& a, const LabelGlyph& b) {
      return std::tuple(a.y, a.x, a.glyph) < std::tuple(b.y, b.x, b.glyph);
    };
    std::sort(drawn.begin(), drawn.end(), order);
    std::sort(found.begin(), found.end(), order);
    EXPECT_EQ(found, drawn) << static_cast<int>(scale);
  }
  // A digit touched by a pixel beside it, a digit cut short, and text of the
  // font are no label glyphs; a lone digit is one.
  screen().clear();
  draw_digit(screen(), 0, 100, 50);
  screen().set_point(106, 52);
  draw_digit(screen(), 8, 120, 50);
  screen().set_point(125, 54, 0);
  screen().write_at(10, 40, "0123456789-+");
  draw_digit(screen(), 4, 140, 50);
  EXPECT_EQ(find_label_glyphs(screen().image()), (std::vector<LabelGlyph>{{'4', 140, 50}}));
}

TEST(AxisFigures, PowerRowsAndFrequencyColumns) {
  EXPECT_EQ(power_row(1), 160);
  EXPECT_EQ(power_row(5), 127);
  EXPECT_EQ(power_row(1000), 20);
  EXPECT_EQ(frequency_column(10), 200);
  EXPECT_EQ(frequency_column(100), 420);
  EXPECT_EQ(db_scale_of(GraphScale::db35).lowest, -25.0f);
  EXPECT_EQ(vela::test::error_code_of([] { db_scale_of(GraphScale::w1000); }), 5);
}

}  // namespace
}  // namespace vela::system_design
