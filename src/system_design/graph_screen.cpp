#include "system_design/graph_screen.h"

#include "console/screen_parts.h"
#include "console/session.h"
#include "domain/acoustics.h"
#include "domain/graph_axes.h"
#include "platform/keys.h"

namespace vela::system_design {
namespace {

// Points drawn between two showings of the screen while a curve grows.
constexpr int points_per_showing = 9;

}  // namespace

void write_prompt(Session& s, std::string_view prompt) {
  s.normal();
  write_prompt_line(s, prompt);
}

void draw_response_screen(Session& s, GraphState& g, const GraphPanel& panel, GraphScale scale) {
  s.platform().select_graphics_mode();
  s.normal();
  g.mode = GraphMode::response;
  g.readout_shown = false;
  draw_response_graph(s.platform().graphics(), panel, scale);
  s.platform().present();
}

bool plot_response_level(Session& s, GraphState& g, GraphScale scale, int i, float level) {
  GraphPoint p = response_point(level, db_scale_of(scale));
  g.db_table.at(static_cast<std::size_t>(i)) = p.stored;
  return plot_point(s, g, i, p.y);
}

bool plot_point(Session& s, GraphState& g, int i, int y) {
  g.last_point = draw_curve_point(s.platform().graphics(), g.last_point, i, y);
  bool escape = s.platform().check_key() == key::escape;
  if (escape || i == grid_points - 1 || ++g.unshown_points >= points_per_showing) {
    s.platform().present();
    g.unshown_points = 0;
  }
  return escape;
}

}  // namespace vela::system_design
