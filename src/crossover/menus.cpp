#include "crossover/menus.h"

#include "shared/line_editor.h"
#include "shared/screen_frame.h"
#include "shared/session.h"

namespace vela::crossover {

int choose(Session& s, const Menu& menu) {
  const int count = static_cast<int>(menu.options.size());
  draw_screen(s, FrameVariant::menu, menu.title, menu.escape_text);
  draw_menu_help(s, count, HelpLine::erase_a, HelpLine::correct_a);
  for (const MenuOption& option : menu.options) s.screen().write_at(option.row, 17, option.text);
  return select_menu(s, count).value_or(count);
}

void run_submenu(Session& s, const Menu& menu, const std::function<void(int option)>& open) {
  const int last = static_cast<int>(menu.options.size());
  for (int option = choose(s, menu); option != last; option = choose(s, menu)) open(option);
}

}  // namespace vela::crossover
