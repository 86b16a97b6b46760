#include "system_design/power_screen.h"

#include <string>

#include "console/screen_parts.h"
#include "console/session.h"
#include "domain/acoustics.h"
#include "domain/graph_axes.h"
#include "domain/number_format.h"

namespace vela::system_design {
namespace {

constexpr int value_col = 11;

// A filter value, or "NONE" without a filter.
std::string filter_text(float value) { return value == 0 ? "NONE" : printed_number(value); }

}  // namespace

void draw_displacement_screen(Session& s, GraphState& g, const GraphPanel& panel,
                              std::string_view escape_text) {
  Platform& platform = s.platform();
  if (platform.graphics_mode())
    platform.graphics().clear();
  else
    platform.select_graphics_mode();
  s.normal();
  g.mode = GraphMode::displacement;
  g.readout_shown = false;
  draw_displacement_graph(platform.graphics(), panel, escape_text);
  platform.present();
}

void write_displacement_values(Session& s, const DisplacementValues& v) {
  Screen& screen = s.screen();
  s.normal();
  screen.write_at(23, 22, std::string(45, ' '));
  screen.write_at(4, 1, v.brand_name);
  screen.write_at(5, 1, v.model_number);
  screen.write_at(8, value_col, printed_number(v.fs));
  screen.write_at(10, value_col, printed_number(v.vas));
  screen.write_at(15, value_col, printed_number(v.vb));
  if (v.system_type == SystemType::sealed) {
    screen.write_at(16, value_col, v.filling);
    screen.write_at(17, value_col, v.qtc_fc_text);
  } else {
    screen.write_at(16, value_col, printed_number(v.fb));
    screen.write_at(17, value_col, printed_number(v.ql));
  }
  screen.write_at(20, value_col, filter_text(v.fp));
  screen.write_at(21, value_col, filter_text(v.filter_q));
}

bool plot_power_level(Session& s, GraphState& g, int i, float watts, float pe) {
  GraphPoint p = power_point(watts, pe);
  g.watts_table.at(static_cast<std::size_t>(i)) = p.stored;
  return plot_point(s, g, i, p.y);
}

}  // namespace vela::system_design
