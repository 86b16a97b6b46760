#pragma once
// The menu of an area program: its entries on the menu frame, the menu
// selection, and the hand-over to the main menu by the last entry or Escape.
#include <span>
#include <string_view>

#include "shared/screen_frame.h"

namespace vela {

class Platform;
class Session;
struct ErrorScreenSettings;

struct MenuEntry {
  int row;
  int col;
  std::string_view text;
  void (*open)(Session&);  // nothing: back to the main menu
};

struct ProgramMenu {
  std::string_view area_name;
  HelpLine erase;
  HelpLine correct;
  std::span<const MenuEntry> entries;
  bool applies_colors = false;  // the colours are applied each time it is drawn
};

void draw_program_menu(Session& s, const ProgramMenu& menu);
// Draws the menu and opens the chosen entry, again and again; the entry
// without a screen and Escape hand over to the main menu.
[[noreturn]] void run_program_menu(Session& s, const ProgramMenu& menu);

// The whole run of a program that is its menu: the text mode, then the
// configuration (locations trimmed) and the menu, both again after every
// error screen.
[[noreturn]] void run_menu_program(Platform& platform, const ErrorScreenSettings& errors,
                                   const ProgramMenu& menu);

}  // namespace vela
