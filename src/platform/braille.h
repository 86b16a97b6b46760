#pragma once
// A graphics cell (8 x 8 pixels) summarised as one Unicode braille pattern
// (2 x 4 dots), for terminals that cannot show pixels.
//
// Each dot stands for a block of 4 x 2 pixels. A pixel in an 8-connected
// group of at least four set pixels (across cell borders too) belongs to a
// stroke: a curve, a solid line, a digit. Any other pixel is a lone dot, as
// the dotted grid lines are made of, crossings of two dotted lines included.
// A block holding a stroke pixel raises its dot. A block holding only lone
// pixels raises its dot unless the dot above it or left of it in the same
// cell was raised for lone pixels too, so a dotted line stays dotted (half
// the dots of a solid one) whatever its phase, and strokes stand out from
// the grid.
#include <cstdint>

#include "platform/graphics_screen.h"

namespace vela::braille {

inline constexpr char32_t blank = 0x2800;

// The dots of the cell (row, col) of the 80 x 25 grid, from 1: bit 0 is
// dot 1 (left column, top), as Unicode numbers the dots. The pixels set in
// `hidden` count as not set.
std::uint8_t cell_dots(const GraphicsImage& image, int row, int col, const GraphicsImage* hidden = nullptr);

inline char32_t pattern(std::uint8_t dots) { return blank + dots; }

}  // namespace vela::braille
