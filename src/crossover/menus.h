#pragma once
// The menus of this program: one pattern, options at column 17.
#include <functional>
#include <span>
#include <string_view>

namespace vela {
class Session;
}

namespace vela::crossover {

struct MenuOption {
  int row;
  std::string_view text;
};

struct Menu {
  std::string_view title;
  std::string_view escape_text;
  std::span<const MenuOption> options;
};

// Draws the menu and returns the option chosen; Escape counts as the last
// option.
int choose(Session& s, const Menu& menu);

// A sub-menu: every option but the last opens its screen and comes back to
// the menu; the last option and Escape leave it.
void run_submenu(Session& s, const Menu& menu, const std::function<void(int option)>& open);

}  // namespace vela::crossover
