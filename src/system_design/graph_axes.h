#pragma once
// The axes every graph of the design program is drawn on: the graph box from
// (200, 20) to (639, 160), the logarithmic frequency grid of 10 Hz to 1000 Hz
// with its ticks and labels, and the vertical grid, ticks and labels of the
// scale in force.
#include <cstdint>
#include <vector>

#include "platform/graphics_screen.h"
#include "shared/digit_glyphs.h"
#include "system_design/acoustics.h"
#include "system_design/graph_types.h"

namespace vela::system_design {

// The figures of a decibel scale; the power scale has none (fails with 5).
const DbScale& db_scale_of(GraphScale scale);

// Row of a power on the W1000 scale (1 W at 160, 1000 W at 20).
int power_row(double watts);

// One straight piece of the axes: from (x1, y1) to (x2, y2) with a pattern.
struct AxisLine {
  int x1, y1, x2, y2;
  std::uint16_t pattern;
};
// What draw_graph_axes draws, in drawing order: the box, the frequency grid,
// the ticks, the vertical grid and ticks of the scale, then the label glyphs.
std::vector<AxisLine> axis_lines(GraphScale scale);
std::vector<LabelGlyph> axis_labels(GraphScale scale);

void draw_graph_axes(GraphicsScreen& g, GraphScale scale);

}  // namespace vela::system_design
