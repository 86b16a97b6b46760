#include "main_menu/main_menu.h"

#include <string_view>

#include "platform/error.h"
#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/line_editor.h"
#include "shared/program.h"
#include "shared/screen_frame.h"
#include "shared/session.h"

namespace vela::main_menu {
namespace {

struct MenuEntry {
  std::string_view text;   // at column 17
  int row;
  std::string_view title;  // reverse video at column 20
  std::string_view program;
};

constexpr MenuEntry entries[] = {
    {"1.  Sealed/Vented System Design", 4, " Sealed/Vented System Design ", "VELA-3"},
    {"2.  Crossover Design", 6, " Crossover Design ", "VELA-4"},
    {"3.  Utilities", 8, " Utilities ", "VELA-5"},
    {"4.  Driver File Maintenance", 10, " Driver File Maintenance ", "VELA-6"},
    {"5.  Graph File Maintenance", 12, " Graph File Maintenance ", "VELA-7"},
    {"6.  Other Activities", 14, " Other Activities ", "VELA-8"},
    {"7.  Quit", 16, " Quit ", "VELA-9"},
};
constexpr int entry_count = static_cast<int>(std::size(entries));

constexpr ErrorScreenSettings error_settings{
    "Main Menu", "Press ENTER or ESCAPE key to return to MAIN MENU", false};

void draw_menu(Session& s) {
  draw_screen(s, FrameVariant::menu, "Main Menu", "");
  draw_menu_help(s, entry_count, HelpLine::erase_a, HelpLine::correct_a);
  for (const auto& e : entries) s.screen().write_at(e.row, 17, e.text);
}

[[noreturn]] void menu(Session& s) {
  draw_menu(s);
  int choice = *select_menu(s, entry_count, false);
  const MenuEntry& e = entries[choice - 1];
  s.reverse();
  s.screen().write_at(e.row, 20, e.title);
  s.normal();
  hand_over(s, e.program);
}

}  // namespace

void run(Platform& platform) {
  Session s(platform, EditorVariant::clock);
  start_text_mode(s);
  keep_running(s, error_settings, [&] {
    load_configuration(s);
    menu(s);
  });
}

}  // namespace vela::main_menu
