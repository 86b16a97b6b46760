#include "system_design/power_screen.h"

#include <string>

#include "shared/number_format.h"
#include "shared/screen_parts.h"
#include "shared/session.h"
#include "system_design/acoustics.h"
#include "system_design/graph_axes.h"

namespace vela::system_design {
namespace {

constexpr int value_col = 11;

constexpr Label displacement_labels[] = {
    {3, 1, "Driver Brand/Model"}, {7, 1, "Driver Parameters:"}, {8, 3, "Fs (Hz):"},
    {9, 7, "Qes:"},               {10, 3, "Vas (L):"},          {11, 2, "Vd (ccm):"},
    {12, 4, "Pe (W):"},           {14, 1, "Box Parameters:"},   {15, 4, "Vb (L):"},
    {19, 1, "Filter Parameters:"}, {20, 3, "Fp (Hz):"},         {21, 9, "Q:"},
};
constexpr Label displacement_sealed_labels[] = {{16, 3, "Filling:"}, {17, 4, "Qtc/Fc:"}};
constexpr Label displacement_vented_labels[] = {{16, 8, "Fb:"}, {17, 8, "QL:"}};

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
  draw_graph_frame(s, panel.area_name, escape_text, panel.date);
  s.screen().write_at(1, 9, "Displacement-limited graph");
  g.mode = GraphMode::displacement;
  g.readout_shown = false;
  write_labels(s, displacement_labels);
  write_labels(s, panel.system_type == SystemType::sealed
                      ? std::span<const Label>(displacement_sealed_labels)
                      : std::span<const Label>(displacement_vented_labels));
  draw_graph_axes(platform.graphics(), GraphScale::w1000);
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
