#pragma once
// The one menu of the suite: entries as data on the menu frame with the
// select, erase and correct help lines, and the menu selection at row 19.
// What an entry opens is the program's: `run_menu` hands it the number.
//
//   constexpr MenuEntry entries[] = {{4, "1.  Filter Network Design"}, ..., {10, "4.  RETURN to MAIN MENU"}};
//   constexpr Menu menu{"Crossover Design Menu", "Main Menu", HelpLine::erase_a, HelpLine::correct_a, entries};
//   run_menu(s, menu, [&](int entry) { submenus[entry - 1](s); });
#include <functional>
#include <span>
#include <string_view>

#include "shared/screen_frame.h"

namespace vela {

class Platform;
class Session;
struct ErrorScreenSettings;

inline constexpr int menu_column = 17;

struct MenuEntry {
  int row;
  std::string_view text;
  int col = menu_column;
};

struct Menu {
  std::string_view area_name;
  // Where Escape leads: as the last entry does. A menu without one (the main
  // menu) lets Escape clear the prompt and wait again.
  std::string_view escape_text;
  HelpLine erase;
  HelpLine correct;
  std::span<const MenuEntry> entries;
  bool applies_colors = false;  // the colours are applied each time it is drawn
};

// The screen cleared, the frame, the help lines and the entries.
void draw_menu(Session& s, const Menu& menu);
// Draws the menu and returns the entry chosen, 1 up (Escape: the last one).
int choose(Session& s, const Menu& menu);
// Draws the menu and opens the chosen entry, again and again, until the last
// entry or Escape is chosen.
void run_menu(Session& s, const Menu& menu, const std::function<void(int entry)>& open);

// What an entry of a program's own menu opens.
using MenuScreen = void (*)(Session&);

// How a program whose home is its menu reads the configuration: again, the
// data locations trimmed, before the menu after every error screen; or only
// until it has once been read, the menu coming back at once after an error
// screen in the colours it left.
enum class ConfigurationReads { after_every_error, until_read_once };

struct MenuProgram {
  const Menu& menu;
  const ErrorScreenSettings& errors;
  ConfigurationReads reads = ConfigurationReads::after_every_error;
  std::string_view loading = {};  // the blinking text of the hand-over, where not the usual one
};

// The whole run of a program that is its menu: the text mode, the
// configuration and the menu, whose entries `open` opens; the last entry,
// like Escape, hands over to the main menu.
[[noreturn]] void run_menu_program(Platform& platform, const MenuProgram& program,
                                   const std::function<void(Session& s, int entry)>& open);
// The same where the entries but the last open the `screens`, in order.
[[noreturn]] void run_menu_program(Platform& platform, const MenuProgram& program,
                                   std::span<const MenuScreen> screens);

}  // namespace vela
