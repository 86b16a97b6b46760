#pragma once
// The displacement-limited power graph: its panel, the power axes 1 W to
// 1000 W, and the plotting of the allowed power point by point.
#include <string_view>

#include "system_design/graph_screen.h"

namespace vela::system_design {

// Clears the graphics screen, draws the displacement-limited graph
// (draw_displacement_graph) and shows it. The mode becomes
// displacement-limited, the read-out is off.
void draw_displacement_screen(Session& s, GraphState& g, const GraphPanel& panel,
                              std::string_view escape_text);

// The values of the panel that are not entered on this screen.
struct DisplacementValues {
  SystemType system_type = SystemType::sealed;
  std::string_view brand_name;
  std::string_view model_number;
  float fs = 0, vas = 0, vb = 0;
  std::string_view filling;       // sealed: "Y" or "N"
  std::string_view qtc_fc_text;   // sealed
  float fb = 0, ql = 0;           // vented
  float fp = 0, filter_q = 0;     // 0: no filter ("NONE")
};
// Blanks the prompt line and writes brand, model and the values of rows 8,
// 10, 15, 16, 17, 20 and 21 at column 11 (numbers followed by a blank).
void write_displacement_values(Session& s, const DisplacementValues& v);

// One point of the power curve: watts clipped to 1..pe, stored to hundredths
// in watts_table(i), drawn at y = INT(log10(watts) * -46.66666 + 160.5).
// True when Escape stopped the curve.
bool plot_power_level(Session& s, GraphState& g, int i, float watts, float pe);

}  // namespace vela::system_design
