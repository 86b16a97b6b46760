#include "shared/menu.h"

#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/line_editor.h"
#include "shared/program.h"
#include "shared/session.h"

namespace vela {

void draw_menu(Session& s, const Menu& menu) {
  if (menu.applies_colors) apply_colors(s);
  draw_screen(s, FrameVariant::menu, menu.area_name, menu.escape_text);
  draw_menu_help(s, static_cast<int>(menu.entries.size()), menu.erase, menu.correct);
  for (const MenuEntry& e : menu.entries) s.screen().write_at(e.row, e.col, e.text);
}

int choose(Session& s, const Menu& menu) {
  const int last = static_cast<int>(menu.entries.size());
  draw_menu(s, menu);
  return select_menu(s, last, !menu.escape_text.empty()).value_or(last);
}

void run_menu(Session& s, const Menu& menu, const std::function<void(int entry)>& open) {
  const int last = static_cast<int>(menu.entries.size());
  for (int entry = choose(s, menu); entry != last; entry = choose(s, menu)) open(entry);
}

void run_menu_program(Platform& platform, const MenuProgram& program,
                      const std::function<void(Session& s, int entry)>& open) {
  Session s(platform, EditorVariant::standard);
  start_text_mode(s);
  auto home = [&](Session& session) {
    run_menu(session, program.menu, [&](int entry) { open(session, entry); });
    hand_over(session, main_menu_program, program.loading.empty() ? loading_text : program.loading);
  };
  if (program.reads == ConfigurationReads::until_read_once) keep_running_configured_once(s, program.errors, home);
  keep_running(s, program.errors, [&] {
    load_configuration(s, true);
    home(s);
  });
}

void run_menu_program(Platform& platform, const MenuProgram& program, std::span<const MenuScreen> screens) {
  run_menu_program(platform, program,
                   [screens](Session& s, int entry) { screens[static_cast<std::size_t>(entry - 1)](s); });
}

}  // namespace vela
