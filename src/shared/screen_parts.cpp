#include "shared/screen_parts.h"

#include <string>

#include "shared/screen_frame.h"
#include "shared/session.h"

namespace vela {

namespace box {
constexpr char top_left = '\xC9', top_right = '\xBB', bottom_left = '\xC8', bottom_right = '\xBC';
constexpr char top_divider = '\xD1', bottom_divider = '\xCF';
}  // namespace box

void blank(Session& s, int row, int col, int width) {
  s.screen().write_at(row, col, std::string(static_cast<std::size_t>(width), ' '));
}

void blank_rows(Session& s, int first, int last, int col, int width) {
  for (int row = first; row <= last; ++row) blank(s, row, col, width);
}

void write_centered_lines(Session& s, std::span<const CenteredLine> lines) {
  for (const CenteredLine& l : lines) write_centered(s, l.row, l.text);
}

void draw_double_box(Session& s, int top, int bottom, int left, int right, int divider) {
  Screen& screen = s.screen();
  auto edge = [&](int row, char first, char middle, char last) {
    std::string line(static_cast<std::size_t>(right - left + 1), glyph::double_horizontal);
    line.front() = first;
    line.back() = last;
    if (divider) line[static_cast<std::size_t>(divider - left)] = middle;
    screen.write_at(row, left, line);
  };
  edge(top, box::top_left, box::top_divider, box::top_right);
  for (int row = top + 1; row < bottom; ++row) {
    screen.write_at(row, left, std::string(1, glyph::double_vertical));
    screen.write_at(row, right, std::string(1, glyph::double_vertical));
    if (divider) screen.write_at(row, divider, std::string(1, glyph::vertical));
  }
  edge(bottom, box::bottom_left, box::bottom_divider, box::bottom_right);
}

}  // namespace vela
