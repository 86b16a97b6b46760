#include "platform/braille.h"

#include <array>

#include "platform/image_pixels.h"

namespace vela::braille {
namespace {

// A pixel set in the image and not hidden.
struct Pixels {
  const GraphicsImage& image;
  const GraphicsImage* hidden;
  int operator()(int x, int y) const {
    return image_pixels::pixel(image, x, y) && !(hidden && image_pixels::pixel(*hidden, x, y));
  }
};

// Set pixels in one 8-connected group from which a pixel counts as part of
// a stroke. Where a dotted grid line crosses another, up to three pixels
// touch; they stay lone dots.
constexpr int stroke_pixels = 4;

bool in_stroke(const Pixels& pixel, int x, int y) {
  std::array<Point, stroke_pixels> group{};
  group[0] = {x, y};
  int count = 1;
  for (int i = 0; i < count; ++i)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        Point p{group[i].x + dx, group[i].y + dy};
        if (!pixel(p.x, p.y)) continue;
        bool known = false;
        for (int j = 0; j < count && !known; ++j) known = group[j] == p;
        if (known) continue;
        group[count++] = p;
        if (count == stroke_pixels) return true;
      }
  return false;
}

// The Unicode bit of the dot in dot column c (0-1) and dot row r (0-3).
constexpr std::array<std::array<std::uint8_t, 4>, 2> dot_bit = {{{0x01, 0x02, 0x04, 0x40},
                                                                 {0x08, 0x10, 0x20, 0x80}}};

enum class Block { empty, lone, stroke };

}  // namespace

std::uint8_t cell_dots(const GraphicsImage& image, int row, int col, const GraphicsImage* hidden) {
  const Pixels pixel{image, hidden};
  const int x0 = (col - 1) * 8, y0 = (row - 1) * 8;
  std::uint8_t dots = 0;
  std::array<std::array<bool, 4>, 2> lone_raised{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 2; ++c) {
      Block block = Block::empty;
      for (int y = y0 + 2 * r; y < y0 + 2 * r + 2 && block != Block::stroke; ++y)
        for (int x = x0 + 4 * c; x < x0 + 4 * c + 4; ++x) {
          if (!pixel(x, y)) continue;
          if (in_stroke(pixel, x, y)) {
            block = Block::stroke;
            break;
          }
          block = Block::lone;
        }
      if (block == Block::stroke) {
        dots |= dot_bit[c][r];
      } else if (block == Block::lone && !(r > 0 && lone_raised[c][r - 1]) &&
                 !(c > 0 && lone_raised[c - 1][r])) {
        dots |= dot_bit[c][r];
        lone_raised[c][r] = true;
      }
    }
  }
  return dots;
}

}  // namespace vela::braille
