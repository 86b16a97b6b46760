/*
 * Draws the fixed parts of the two graph screens, and their curves point by point. Both screens
 * start from the same frame, then add panel labels, the labels of the box type and the axes.
 * Parameter values are not written here, only their labels. A curve is drawn by calling
 * draw_curve_point with rising i and passing each returned point back as the next `from`.
 */
#include "domain/graph_drawing.h"

#include <span>
#include <string>

#include "domain/acoustics.h"
#include "domain/graph_axes.h"
#include "domain/screen_layout.h"

namespace vela {
namespace {

// Row, column and text. Columns are chosen so that the parameter colons line up in column 8, as
// "Fs (Hz):" from 1 and "Qts:" from 5 do; the displacement labels line up in column 10. A changed
// text needs its column moved too.
constexpr Label response_labels[] = {
    {3, 1, "Driver Brand/Model"}, {7, 1, "Driver Parameters:"}, {8, 1, "Fs (Hz):"},
    {9, 5, "Qts:"},               {10, 1, "Vas (L):"},          {12, 1, "Box Parameters:"},
    {13, 2, "Vb (L):"},           {17, 1, "Filter Parameters:"}, {18, 1, "Fp (Hz):"},
    {19, 7, "Q:"},
};
constexpr Label response_sealed_labels[] = {{14, 1, "Filling:"}, {15, 2, "Qtc/Fc:"}};
constexpr Label response_vented_labels[] = {{14, 1, "Fb (Hz):"}, {15, 6, "QL:"}};

constexpr Label displacement_labels[] = {
    {3, 1, "Driver Brand/Model"}, {7, 1, "Driver Parameters:"}, {8, 3, "Fs (Hz):"},
    {9, 7, "Qes:"},               {10, 3, "Vas (L):"},          {11, 2, "Vd (ccm):"},
    {12, 4, "Pe (W):"},           {14, 1, "Box Parameters:"},   {15, 4, "Vb (L):"},
    {19, 1, "Filter Parameters:"}, {20, 3, "Fp (Hz):"},         {21, 9, "Q:"},
};
constexpr Label displacement_sealed_labels[] = {{16, 3, "Filling:"}, {17, 4, "Qtc/Fc:"}};
constexpr Label displacement_vented_labels[] = {{16, 8, "Fb:"}, {17, 8, "QL:"}};

// Any type other than sealed gets the vented labels.
std::span<const Label> of_type(SystemType type, std::span<const Label> sealed, std::span<const Label> vented) {
  return type == SystemType::sealed ? sealed : vented;
}

}  // namespace

void draw_graph_frame(GraphicsScreen& g, std::string_view area_name, std::string_view escape_text,
                      std::string_view date) {
  write_status_line(g, area_name, escape_text);
  g.line(0, 12, 639, 12);     // top line
  g.line(160, 12, 160, 199);  // panel border
  g.line(160, 172, 639, 172);  // prompt box
  g.line(160, 187, 639, 187);
  // The box starts one pixel inside the border lines at 160, 172 and 187, so it leaves them whole.
  g.box(161, 173, 639, 186);
  g.write_at(25, 22, "Date: " + std::string(date));
}

void draw_response_graph(GraphicsScreen& g, const GraphPanel& panel, GraphScale scale) {
  draw_graph_frame(g, panel.area_name, select_graph_text, panel.date);
  g.write_at(1, 9, panel.area_name);
  write_labels(g, response_labels);
  write_labels(g, of_type(panel.system_type, response_sealed_labels, response_vented_labels));
  g.write_at(4, 1, panel.brand_name);
  g.write_at(5, 1, panel.model_number);
  draw_graph_axes(g, scale);
}

void draw_displacement_graph(GraphicsScreen& g, const GraphPanel& panel, std::string_view escape_text) {
  draw_graph_frame(g, panel.area_name, escape_text, panel.date);
  g.write_at(1, 9, "Displacement-limited graph");
  write_labels(g, displacement_labels);
  write_labels(g, of_type(panel.system_type, displacement_sealed_labels, displacement_vented_labels));
  draw_graph_axes(g, GraphScale::w1000);
}

Point draw_curve_point(GraphicsScreen& g, Point from, int i, int y) {
  Point to{x_table().at(static_cast<std::size_t>(i)), y};
  // The first point has no predecessor, so `from` is ignored and a single dot is set.
  if (i == 0)
    g.set_point(to.x, to.y);
  else
    g.line(from.x, from.y, to.x, to.y);
  return to;
}

}  // namespace vela
