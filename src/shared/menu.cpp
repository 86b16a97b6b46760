#include "shared/menu.h"

#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/line_editor.h"
#include "shared/program.h"
#include "shared/session.h"

namespace vela {

void draw_program_menu(Session& s, const ProgramMenu& menu) {
  if (menu.applies_colors) apply_colors(s);
  const int count = static_cast<int>(menu.entries.size());
  draw_screen(s, FrameVariant::menu, menu.area_name, "Main Menu");
  draw_menu_help(s, count, menu.erase, menu.correct);
  for (const MenuEntry& e : menu.entries) s.screen().write_at(e.row, e.col, e.text);
}

void run_program_menu(Session& s, const ProgramMenu& menu) {
  for (;;) {
    draw_program_menu(s, menu);
    std::optional<int> choice = select_menu(s, static_cast<int>(menu.entries.size()));
    const MenuEntry* entry = choice ? &menu.entries[static_cast<std::size_t>(*choice - 1)] : nullptr;
    if (!entry || !entry->open) hand_over(s, main_menu_program);
    entry->open(s);
  }
}

void run_menu_program(Platform& platform, const ErrorScreenSettings& errors, const ProgramMenu& menu) {
  Session s(platform, EditorVariant::standard);
  start_text_mode(s);
  keep_running(s, errors, [&] {
    load_configuration(s, true);
    run_program_menu(s, menu);
  });
}

}  // namespace vela
