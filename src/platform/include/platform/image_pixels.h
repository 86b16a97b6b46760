#pragma once
// Reading the adapter's interleaved image (graphics_screen.h) by pixel and by
// cell: the one place that knows where a pixel lies in it.
#include <cstddef>

#include "platform/graphics_screen.h"

namespace vela::image_pixels {

// The byte of pixel row y that holds pixels x = 8 * byte_col to 8 * byte_col + 7:
// even rows in the first 8192 bytes, odd rows in the second, 80 bytes a row.
constexpr std::size_t byte_at(int y, int byte_col) {
  return static_cast<std::size_t>((y % 2) * 8192 + (y / 2) * (graphics_width / 8) + byte_col);
}

// The pixel (x, y); 0 off the screen.
inline int pixel(const GraphicsImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= graphics_width || y >= graphics_height) return 0;
  return (image[byte_at(y, x / 8)] >> (7 - x % 8)) & 1;
}

// Whether the 8 x 8 cell (row, col) of the text grid, from 1, differs.
inline bool cell_differs(const GraphicsImage& a, const GraphicsImage& b, int row, int col) {
  for (int y = (row - 1) * 8; y < row * 8; ++y)
    if (a[byte_at(y, col - 1)] != b[byte_at(y, col - 1)]) return true;
  return false;
}

}  // namespace vela::image_pixels
