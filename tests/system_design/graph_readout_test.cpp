#include "system_design/readout.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/line_editor.h"
#include "domain/acoustics.h"
#include "domain/graph_axes.h"
#include "graph_fixture.h"
#include "platform/keys.h"

namespace vela::system_design {
namespace {

using test_support::every;
using test_support::GraphTest;

// Response axes with a straight rising line and over it the curve of the
// read-out, rising from -10 dB to +4 dB: a graph with two curves.
class Readout : public GraphTest {
 protected:
  Readout() {
    draw_graph_axes(screen(), GraphScale::db14);
    for (int i = 0; i < grid_points; ++i) plot_point(s, g, i, 160 - i);
    for (int i = 0; i < grid_points; ++i)
      plot_response_level(s, g, GraphScale::db14, i, -10.0f + 14.0f * i / (grid_points - 1));
  }
  std::vector<std::uint8_t> column(int x) const { return p.graphics().get(x, 20, x, 160).pixels; }
  // The marker's shape as far as it is fixed: the apex, the top edge, the
  // inside, and nothing beside it.
  void expect_marker(int x, bool shown) {
    int on = shown ? 1 : 0;
    EXPECT_EQ(screen().point(x, 19), on);
    for (int dx = -5; dx <= 5; ++dx) EXPECT_EQ(screen().point(x + dx, 14), on) << dx;
    EXPECT_EQ(screen().point(x, 16), on);
    EXPECT_EQ(screen().point(x, 17), on);
    EXPECT_EQ(screen().point(x - 2, 16), on);
    for (int y = 13; y <= 19; ++y) {
      EXPECT_EQ(screen().point(x - 6, y), 0);
      EXPECT_EQ(screen().point(x + 6, y), 0);
    }
    EXPECT_EQ(screen().point(x - 4, 19), 0);
    EXPECT_EQ(screen().point(x + 4, 19), 0);
  }
};

TEST(ReadoutSteps, KeysAndWraps) {
  EXPECT_EQ(readout_step(key::f1), -1);
  EXPECT_EQ(readout_step(key::f2), 1);
  EXPECT_EQ(readout_step(key::f3), -10);
  EXPECT_EQ(readout_step(key::f4), 10);
  EXPECT_EQ(readout_step(key::f10), 0);
  const int cases[][3] = {{1, -1, 133}, {5, -10, 133}, {127, 10, 1}, {133, 1, 1}, {124, 10, 1},
                          {123, 10, 133}, {10, -10, 133}, {11, -10, 1}, {67, -1, 66}};
  for (auto [from, step, to] : cases) EXPECT_EQ(readout_target(from, step), to) << from << " " << step;
}

TEST_F(Readout, ShowWritesLabelsValuesAndMarkerWithoutLine) {
  int x = x_table()[67];
  auto before = column(x);
  show_readout(s, g);
  EXPECT_EQ(g.cursor_index, 67);
  EXPECT_EQ(p.text(21, 1, 20), "Cursor (Use F1-F4): ");
  EXPECT_EQ(p.text(22, 1, 14), "  Hertz: 100  ");
  EXPECT_EQ(p.text(23, 1, 13), "     dB:-3   ");
  expect_marker(x, true);
  EXPECT_EQ(column(x), before);
}

TEST_F(Readout, F4FromTheStartWrapsAfter127) {
  show_readout(s, g);
  std::vector<int> seen;
  for (int k = 0; k < 8; ++k) {
    move_readout(s, g, readout_step(key::f4));
    seen.push_back(g.cursor_index);
  }
  EXPECT_EQ(seen, (std::vector<int>{77, 87, 97, 107, 117, 127, 1, 11}));
  EXPECT_EQ(p.text(22, 9, 9), " 14.6    ");
  move_readout(s, g, -10);  // 11 -> 1
  move_readout(s, g, -1);   // 1 -> 133
  EXPECT_EQ(g.cursor_index, 133);
  EXPECT_EQ(p.text(22, 9, 9), " 985     ");
  EXPECT_EQ(p.text(23, 9, 9), " 3.89    ");
}

TEST_F(Readout, MovingDrawsTheLineAndRestoresTheColumnItLeaves) {
  auto image_before = screen().image();
  int x67 = x_table()[67], x68 = x_table()[68], x78 = x_table()[78];
  auto column67 = column(x67), column68 = column(x68);
  show_readout(s, g);
  move_readout(s, g, 1);
  EXPECT_EQ(g.cursor_index, 68);
  EXPECT_EQ(column(x68), std::vector<std::uint8_t>(141, 1));
  EXPECT_EQ(column(x67), column67);
  expect_marker(x68, true);
  move_readout(s, g, 10);
  EXPECT_EQ(column(x68), column68);
  EXPECT_EQ(column(x78), std::vector<std::uint8_t>(141, 1));
  expect_marker(x78, true);
  expect_marker(x68, false);
  // Round the whole curve and back, then away: the screen is as it was.
  for (int step : {-1, -10, 10, 10, 10, 10, 10, 10, 1, 1, 1, -10, -10, -10, -10, -10, -10, -10, -1})
    move_readout(s, g, step);
  hide_readout(s, g);
  EXPECT_EQ(screen().image(), image_before);
  hide_readout(s, g);  // once hidden, nothing more happens
  EXPECT_EQ(screen().image(), image_before);
}

TEST_F(Readout, HookedEditorMovesItWithF1ToF4AndKeepsOtherHooks) {
  int search_list_keys = 0;
  s.hooks().search_list_key = true;
  s.hooks().action = [&](int k) { search_list_keys += k == key::f10; };
  show_readout(s, g);
  set_readout_keys(s, g, true);
  set_readout_keys(s, g, true);  // switched on twice, still one move per key
  s.screen().locate(23, 64);
  p.key(key::f4).key(key::f4).key(key::f2).key(key::f10).type("Y").key(key::enter);
  EXPECT_EQ(edit_line(s, "", 2).text, "Y");
  EXPECT_EQ(g.cursor_index, 88);
  EXPECT_EQ(search_list_keys, 1);
  EXPECT_EQ(p.text(23, 64, 2), "Y ");

  set_readout_keys(s, g, false);
  s.screen().locate(23, 64);
  p.key(key::f4).key(key::f1).key(key::enter);
  edit_line(s, "", 2);
  EXPECT_EQ(g.cursor_index, 88);
}

TEST_F(Readout, DisplacementGraphUsesRows23To25) {
  g.mode = GraphMode::displacement;
  g.watts_table.fill(1.0f);
  g.watts_table[77] = 21.78f;
  show_readout(s, g);
  EXPECT_EQ(p.text(23, 1, 19), "Cursor (Use F1-F4):");
  EXPECT_EQ(p.text(24, 1, 13), "  Hertz: 100 ");
  EXPECT_EQ(p.text(25, 1, 11), "  Watts: 1 ");
  move_readout(s, g, 10);
  EXPECT_EQ(p.text(25, 9, 9), " 21.78   ");
  EXPECT_EQ(p.text(24, 9, 9), " 141     ");
  hide_readout(s, g);
  for (int row = 23; row <= 25; ++row) EXPECT_EQ(p.text(row, 1, 19), std::string(19, ' ')) << row;
}

}  // namespace
}  // namespace vela::system_design
