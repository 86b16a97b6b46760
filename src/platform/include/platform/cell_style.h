#pragma once
// How a text cell shows on a terminal: which of the terminal's colours, and
// which attributes stand in for what the terminal cannot show.
#include "platform/screen.h"

namespace vela {

enum class TerminalColors { none, eight, sixteen };

struct CellStyle {
  int fg = -1;  // curses colour numbers; -1 on a terminal without colours
  int bg = -1;
  bool bold = false;     // a bright foreground on an eight-colour terminal
  bool blink = false;
  bool reverse = false;  // without colours: a background lighter than the text
  bool operator==(const CellStyle&) const = default;
};

CellStyle cell_style(const Cell& cell, TerminalColors colors);

}  // namespace vela
