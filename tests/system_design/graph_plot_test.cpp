#include <gtest/gtest.h>

#include "console/line_editor.h"
#include "domain/acoustics.h"
#include "domain/graph_axes.h"
#include "graph_fixture.h"
#include "platform/keys.h"
#include "system_design/power_screen.h"
#include "system_design/readout.h"

namespace vela::system_design {
namespace {

using test_support::every;
using test_support::GraphTest;

using Plot = GraphTest;

TEST_F(Plot, LevelsAreTruncatedClippedStoredAndDrawn) {
  struct Case {
    GraphScale scale;
    float level;
    float stored;
    int y;
  };
  const Case cases[] = {
      {GraphScale::db14, 4.5f, 4.0f, 20},       {GraphScale::db14, -12.0f, -10.0f, 160},
      {GraphScale::db14, -3.769f, -3.77f, 98},  {GraphScale::db14, 0.0f, 0.0f, 60},
      {GraphScale::db35, 12.0f, 10.0f, 20},     {GraphScale::db35, -30.0f, -25.0f, 160},
      {GraphScale::db70, -3.769f, -3.77f, 68},  {GraphScale::db70, 25.0f, 20.0f, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    screen().clear();
    EXPECT_FALSE(plot_response_level(s, g, c.scale, 0, c.level));
    EXPECT_FLOAT_EQ(g.db_table[0], c.stored);
    EXPECT_EQ(set_rows(200, 0, 199), std::vector<int>{c.y});
    EXPECT_EQ(set_columns(c.y, 0, 639), std::vector<int>{200});
  }
}

TEST_F(Plot, CurveStartsWithOnePixelAt200AndEndsAt639) {
  EXPECT_FALSE(plot_response_level(s, g, GraphScale::db14, 0, -12.0f));
  EXPECT_EQ(set_columns(160, 0, 639), std::vector<int>{200});
  EXPECT_FALSE(plot_point(s, g, 1, 150));
  // The second point joins the first with a line.
  int x1 = x_table()[1];
  EXPECT_EQ(x1, 203);
  EXPECT_EQ(screen().point(x1, 150), 1);
  EXPECT_EQ(set_rows(x1 + 1, 0, 199), std::vector<int>{});
  EXPECT_EQ(screen().point(200, 160), 1);
  for (int i = 2; i < grid_points; ++i) ASSERT_FALSE(plot_point(s, g, i, 60));
  EXPECT_EQ(set_columns(60, 0, 639), every(x_table()[2], 639, 1));
  EXPECT_EQ(g.last_point, (Point{639, 60}));
}

TEST_F(Plot, EscapeStopsTheCurveOtherKeysAreSwallowed) {
  // A key typed during the plot, then Escape at the 41st point.
  p.key_during_work('a');
  for (int i = 0; i < 39; ++i) p.key_during_work(key::none);
  p.key_during_work(key::escape);
  p.key('n').key(key::enter);
  int stopped = -1;
  for (int i = 0; i < grid_points; ++i)
    if (plot_response_level(s, g, GraphScale::db14, i, 1.0f)) {
      stopped = i;
      break;
    }
  EXPECT_EQ(stopped, 40);
  EXPECT_FLOAT_EQ(g.db_table[40], 1.0f);
  EXPECT_FLOAT_EQ(g.db_table[41], -100.0f);
  EXPECT_FLOAT_EQ(g.db_table[134], -100.0f);
  EXPECT_EQ(set_columns(50, 0, 639), every(200, x_table()[40], 1));
  // The 'a' went with the plot: the next field reads only what follows it.
  EXPECT_EQ(edit_line(s, "", 2).text, "n");

  // The read-out shows -100 where the curve was not computed.
  show_readout(s, g);
  move_readout(s, g, 10);
  EXPECT_EQ(g.cursor_index, 77);
  EXPECT_EQ(p.text(23, 9, 5), "-100 ");
}

TEST_F(Plot, PowerIsClippedToOneWattAndPe) {
  struct Case {
    float watts, pe, stored;
    int y;
  };
  const Case cases[] = {
      {0.5f, 100, 1, 160}, {345.9f, 100, 100, 67}, {21.784f, 100, 21.78f, 98},
      {2000, 1000, 1000, 20}, {50, 1, 1, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watts);
    screen().clear();
    EXPECT_FALSE(plot_power_level(s, g, 0, c.watts, c.pe));
    EXPECT_FLOAT_EQ(g.watts_table[0], c.stored);
    EXPECT_EQ(set_rows(200, 0, 199), std::vector<int>{c.y});
  }
}

}  // namespace
}  // namespace vela::system_design
