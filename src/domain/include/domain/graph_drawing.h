#pragma once
// The graph screens of the design program as pictures: the frame both
// share, the panels and axes of the response graph and of the
// displacement-limited graph, and curves point by point, drawn into the
// graphics screen. Drawing only: no keys, no session, nothing shown. The
// design program adds the entries, the read-out and the showing; the
// staging program draws its sample graphs with the same code, so that they
// are the pictures the design program makes.
#include <string_view>

#include "domain/design_parameters.h"
#include "platform/graphics_screen.h"

namespace vela {

// The escape text of the response graph.
inline constexpr std::string_view select_graph_text = "Select Graph";

// What the panel of a graph screen shows besides the values the entries write.
struct GraphPanel {
  std::string_view area_name;  // for example "Vented/14 dB Graph     "
  SystemType system_type = SystemType::sealed;
  std::string_view brand_name;
  std::string_view model_number;
  std::string_view date;  // "mm-dd-yyyy"
};

// The frame both graph screens share: the status line (the tag plain), top
// line y = 12, panel border x = 160, prompt box (rows 172 to 187) and the
// date line at (25, 22).
void draw_graph_frame(GraphicsScreen& g, std::string_view area_name, std::string_view escape_text,
                      std::string_view date);

// The response graph: the frame with the escape text "Select Graph", the
// panel labels of the system type, brand and model, and the axes of the
// scale.
void draw_response_graph(GraphicsScreen& g, const GraphPanel& panel, GraphScale scale);

// The displacement-limited graph: the frame with "Displacement-limited
// graph" over the area name, the panel labels of the system type and the
// W1000 axes.
void draw_displacement_graph(GraphicsScreen& g, const GraphPanel& panel, std::string_view escape_text);

// Draws point i of a curve at row y: a single pixel at x_table(0) for i = 0,
// otherwise a line from `from`, the point drawn before. Returns the point
// drawn, where the next segment starts.
Point draw_curve_point(GraphicsScreen& g, Point from, int i, int y);

}  // namespace vela
