#include "platform/cell_style.h"

#include <curses.h>

#include <array>

namespace vela {
namespace {

// CGA colour numbers in curses order.
constexpr std::array<int, 8> cga_to_curses = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

CellStyle cell_style(const Cell& cell, TerminalColors colors) {
  const int fg = cell.fg & 15, bg = cell.bg & 7;
  CellStyle style;
  style.blink = (cell.fg & blink_attribute) != 0;
  if (colors == TerminalColors::none) {
    style.reverse = bg > (fg & 7);
    return style;
  }
  style.fg = cga_to_curses[static_cast<std::size_t>(fg & 7)];
  style.bg = cga_to_curses[static_cast<std::size_t>(bg)];
  if (fg >= 8) {
    if (colors == TerminalColors::sixteen)
      style.fg += 8;
    else
      style.bold = true;
  }
  return style;
}

}  // namespace vela
