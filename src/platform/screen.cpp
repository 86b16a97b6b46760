#include "platform/screen.h"

#include <algorithm>

#include "platform/error.h"

namespace vela {

void Screen::check_position(int row, int col) {
  require(row >= 1 && row <= screen_rows && col >= 1 && col <= screen_cols,
          code::illegal_function_call);
}

void Screen::set_color(int fg, int bg) {
  require(fg >= 0 && fg <= 31 && bg >= 0 && bg <= 7, code::illegal_function_call);
  fg_ = fg;
  bg_ = bg;
}

void Screen::set_border(int color) {
  require(color >= 0 && color <= 15, code::illegal_function_call);
  border_ = color;
  ++version_;
}

void Screen::locate(int row, int col) {
  check_position(row, col);
  row_ = row;
  col_ = col;
}

void Screen::write_char(std::uint8_t ch) {
  if (row_ > screen_rows) return;
  put_cell(row_, col_, Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  if (++col_ > screen_cols) {
    if (row_ < screen_rows) {
      col_ = 1;
      ++row_;
    } else {
      col_ = screen_cols;
    }
  }
}

void Screen::write(std::string_view text) {
  for (char c : text) write_char(static_cast<std::uint8_t>(c));
}

void Screen::new_line() {
  col_ = 1;
  row_ = std::min(row_ + 1, screen_rows);
}

std::string Screen::text(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length && c <= screen_cols; ++c)
    out.push_back(static_cast<char>(cell(row, c).ch));
  return out;
}

TextScreen::TextScreen() { clear(); }

void TextScreen::clear() {
  blank_ = Cell{' ', static_cast<std::uint8_t>(fg()), static_cast<std::uint8_t>(bg())};
  cells_.fill(blank_);
  home();
  changed();
}

Cell TextScreen::cell(int row, int col) const {
  check_position(row, col);
  return cells_[(row - 1) * screen_cols + (col - 1)];
}

void TextScreen::put_cell(int row, int col, const Cell& cell) {
  Cell& target = cells_[(row - 1) * screen_cols + (col - 1)];
  if (target == cell) return;
  target = cell;
  changed();
}

}  // namespace vela
