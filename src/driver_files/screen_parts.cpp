#include "driver_files/screen_parts.h"

#include <string>

#include "driver_files/working_state.h"
#include "shared/line_editor.h"
#include "shared/screen_frame.h"

namespace vela::driver_files {

namespace box {
constexpr char top_left = '\xC9', top_right = '\xBB', bottom_left = '\xC8', bottom_right = '\xBC';
constexpr char top_divider = '\xD1', bottom_divider = '\xCF';
}  // namespace box

void draw_list_screen(Session& s, std::string_view area) {
  draw_screen(s, FrameVariant::list, area, menu_escape_text);
}

void draw_menu_screen(Session& s, std::string_view area) {
  draw_screen(s, FrameVariant::menu, area, menu_escape_text);
}

void blank(Session& s, int row, int col, int width) {
  s.screen().write_at(row, col, std::string(static_cast<std::size_t>(width), ' '));
}

void blank_rows(Session& s, int first, int last, int col, int width) {
  for (int row = first; row <= last; ++row) blank(s, row, col, width);
}

bool to_continue(Session& s, int row) {
  draw_help_line_at(s, HelpLine::to_continue, row);
  return wait_enter_escape(s);
}

void write_blinking(Session& s, int row, int col, std::string_view text) {
  s.blinking();
  s.screen().write_at(row, col, text);
  s.normal();
}

void show_empty_message(Session& s, std::string_view text) {
  write_centered(s, 10, text);
  to_continue(s, 23);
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

}  // namespace vela::driver_files
