#include "shared/digit_glyphs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/error.h"
#include "platform/image_pixels.h"

namespace vela {
namespace {

constexpr std::string_view moves[10] = {
    "D4R5U4L5",        // 0
    "D4",              // 1
    "R5D2L5D2R5",      // 2
    "R5D2L5R5D2L5",    // 3
    "D2R5U2D4",        // 4
    "R5L5D2R5D2L5",    // 5
    "R5L5D4R5U2L5",    // 6
    "R5D1",            // 7, the top bar; the stem follows in pieces
    "R5L5D4R5U4D2L5",  // 8
    "D2R5D2L5R5U4L5",  // 9
};

void start_at(GraphicsScreen& g, int x, int y) {
  g.set_point(x, y);
  g.move_pen(x, y);
}

void draw_glyph(GraphicsScreen& g, const LabelGlyph& l) {
  if (l.glyph == '-')
    draw_minus(g, l.x, l.y);
  else if (l.glyph == '+')
    draw_plus(g, l.x, l.y);
  else
    draw_digit(g, l.glyph - '0', l.x, l.y);
}

constexpr std::string_view glyph_names = "0123456789-+";

// A glyph's pixels relative to its start point, as its moves draw them, and
// the rectangle one pixel around them as row masks (the highest bit its left
// column).
struct Shape {
  char glyph = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // the pixels' extent from the start point
  int first_dx = 0, first_dy = 0;                // the first pixel, row by row
  std::array<std::uint16_t, 7> rows{};           // rows top - 1 to bottom + 1
};

std::array<Shape, glyph_names.size()> make_shapes() {
  std::array<Shape, glyph_names.size()> shapes;
  constexpr int sx = 20, sy = 20;
  for (std::size_t i = 0; i < glyph_names.size(); ++i) {
    GraphicsScreen g;
    draw_glyph(g, {glyph_names[i], sx, sy});
    Shape& s = shapes[i];
    s.glyph = glyph_names[i];
    s.left = s.top = 99;
    s.right = s.bottom = -99;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (g.point(x, y)) {
          s.left = std::min(s.left, x - sx), s.right = std::max(s.right, x - sx);
          s.top = std::min(s.top, y - sy), s.bottom = std::max(s.bottom, y - sy);
        }
    bool first = true;
    const int width = s.right - s.left + 3;
    for (int y = s.top; y <= s.bottom; ++y)
      for (int x = s.left; x <= s.right; ++x) {
        if (!g.point(sx + x, sy + y)) continue;
        s.rows[static_cast<std::size_t>(y - s.top + 1)] |= static_cast<std::uint16_t>(1 << (width - 2 - (x - s.left)));
        if (first) s.first_dx = x, s.first_dy = y, first = false;
      }
  }
  return shapes;
}

const std::array<Shape, glyph_names.size()>& shapes() {
  static const auto all = make_shapes();
  return all;
}

const Shape& shape_of(char glyph) {
  for (const Shape& s : shapes())
    if (s.glyph == glyph) return s;
  throw Error(code::illegal_function_call, "no such label glyph");
}

// The pixels x0 to x0 + width - 1 (width at most 16) of row y, the first in
// the highest bit; 0 off the screen.
std::uint32_t row_bits(const GraphicsImage& image, int x0, int y, int width) {
  if (y < 0 || y >= graphics_height) return 0;
  const int first_byte = x0 >= 0 ? x0 / 8 : (x0 - 7) / 8;
  std::uint32_t v = 0;
  for (int b = first_byte; b < first_byte + 3; ++b)
    v = v << 8 | (b >= 0 && b < graphics_width / 8 ? image[image_pixels::byte_at(y, b)] : 0u);
  return (v >> (24 - (x0 - first_byte * 8) - width)) & ((1u << width) - 1);
}

// Whether the shape's pixels, and no others around them, stand in the image
// with its start point at (x, y).
bool matches(const GraphicsImage& image, const Shape& s, int x, int y) {
  const int x0 = x + s.left - 1, height = s.bottom - s.top + 3, width = s.right - s.left + 3;
  for (int r = 0; r < height; ++r)
    if (row_bits(image, x0, y + s.top - 1 + r, width) != s.rows[static_cast<std::size_t>(r)]) return false;
  return true;
}

// Where a glyph stands, twice its pixels' middle (so halves stay whole).
struct Placed {
  LabelGlyph glyph;
  int left, top, right, bottom, mid2_x, mid2_y;
};

Placed placed(const LabelGlyph& l) {
  const Shape& s = shape_of(l.glyph);
  return {l,          l.x + s.left, l.y + s.top, l.x + s.right, l.y + s.bottom, 2 * l.x + s.left + s.right,
          2 * l.y + s.top + s.bottom};
}

// The cell of a doubled pixel coordinate, from 1.
int cell_of(int doubled, int limit) { return std::clamp(doubled / 16 + 1, 1, limit); }

// Glyphs of one label are at most this many blank pixel columns apart.
constexpr int label_gap = 4;

}  // namespace

void draw_digit(GraphicsScreen& g, int digit, int x, int top) {
  require(digit >= 0 && digit <= 9, code::illegal_function_call);
  start_at(g, x, top);
  g.draw(moves[digit]);
  if (digit == 7) {
    g.set_point(x + 4, top + 2);
    start_at(g, x + 3, top + 3);
    g.draw("D1");
  }
}

void draw_minus(GraphicsScreen& g, int x, int y) {
  start_at(g, x, y);
  g.draw("R6");
}

void draw_plus(GraphicsScreen& g, int x, int y) {
  draw_minus(g, x, y);
  start_at(g, x + 3, y - 2);
  g.draw("D4");
}

void draw_labels(GraphicsScreen& g, std::span<const LabelGlyph> glyphs) {
  for (const LabelGlyph& l : glyphs) draw_glyph(g, l);
  mark_labels(g, glyphs);
}

void mark_labels(GraphicsScreen& g, std::span<const LabelGlyph> glyphs) {
  std::vector<Placed> all;
  for (const LabelGlyph& l : glyphs) all.push_back(placed(l));
  std::sort(all.begin(), all.end(), [](const Placed& a, const Placed& b) {
    return a.mid2_y != b.mid2_y ? a.mid2_y < b.mid2_y : a.left < b.left;
  });
  struct Character {
    int row, col;
    const Placed* glyph;
  };
  std::vector<Character> shown;  // of the rows placed so far
  for (std::size_t line = 0; line < all.size();) {
    // One row of labels: the glyphs with the same middle.
    std::size_t end = line;
    while (end < all.size() && all[end].mid2_y == all[line].mid2_y) ++end;
    std::vector<Character> cells;
    for (std::size_t label = line; label < end;) {
      std::size_t last = label;
      while (last + 1 < end && all[last + 1].left - all[last].right - 1 <= label_gap) ++last;
      int col = screen_cols + 1;
      std::vector<Character> own;
      for (std::size_t i = last + 1; i-- > label;) {
        col = std::min(cell_of(all[i].mid2_x, screen_cols), col - 1);
        if (col >= 1) own.push_back({0, col, &all[i]});
      }
      cells.insert(cells.end(), own.rbegin(), own.rend());
      label = last + 1;
    }
    int row = cell_of(all[line].mid2_y, screen_rows);
    auto touches = [&](int r) {
      for (const Character& c : cells)
        for (const Character& s : shown)
          if (s.row == r && std::abs(s.col - c.col) <= 1) return true;
      return false;
    };
    if (touches(row) && row < screen_rows) ++row;
    for (Character& c : cells) {
      c.row = row;
      const Placed& p = *c.glyph;
      g.label_cell(c.row, c.col, p.glyph.glyph, p.left, p.top, p.right, p.bottom);
      shown.push_back(c);
    }
    line = end;
  }
}

std::vector<LabelGlyph> find_label_glyphs(const GraphicsImage& image) {
  std::vector<LabelGlyph> found;
  constexpr int row_bytes = graphics_width / 8;
  auto byte = [&](int y, int b) -> unsigned {
    return y >= 0 && b >= 0 && b < row_bytes ? image[image_pixels::byte_at(y, b)] : 0u;
  };
  for (int y = 0; y < graphics_height; ++y)
    for (int b = 0; b < row_bytes; ++b) {
      const unsigned here = byte(y, b);
      if (here == 0) continue;
      // A glyph's first pixel has nothing set before it on its row, nor on
      // the row above it, from the pixel before it to the pixel after it
      // (bit 7 is a byte's leftmost pixel).
      const unsigned left = (here >> 1) | (byte(y, b - 1) & 1u) << 7;
      const unsigned above = byte(y - 1, b);
      const unsigned around_above =
          above | (above >> 1) | (byte(y - 1, b - 1) & 1u) << 7 | ((above << 1) & 0xFFu) | byte(y - 1, b + 1) >> 7;
      const unsigned first = here & ~left & ~around_above & 0xFFu;
      for (int bit = 7; bit >= 0; --bit) {
        if (!(first >> bit & 1u)) continue;
        const int x = b * 8 + 7 - bit;
        // A glyph whose first pixel this is.
        for (const Shape& s : shapes()) {
          const int sx = x - s.first_dx, sy = y - s.first_dy;
          if (matches(image, s, sx, sy)) {
            found.push_back({s.glyph, sx, sy});
            break;
          }
        }
      }
    }
  return found;
}

}  // namespace vela
