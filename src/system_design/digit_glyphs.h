#pragma once
// The small hand-drawn digits and signs of the graph axis labels, drawn by
// direction moves from a start point.
#include "platform/graphics_screen.h"

namespace vela::system_design {

// Draws a digit 0-9 with its start point (x, top) in colour 1.
void draw_digit(GraphicsScreen& g, int digit, int x, int top);
// The minus sign: a 7-pixel bar from (x, y) to the right.
void draw_minus(GraphicsScreen& g, int x, int y);
// The plus sign: the minus bar crossed by a 5-pixel stroke from (x + 3, y - 2) down.
void draw_plus(GraphicsScreen& g, int x, int y);

}  // namespace vela::system_design
