#include "main_menu/main_menu.h"

#include <string>
#include <string_view>

#include "platform/error.h"
#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/menu.h"
#include "shared/program.h"
#include "shared/screen_frame.h"
#include "shared/session.h"

namespace vela::main_menu {
namespace {

constexpr MenuEntry entries[] = {
    {4, "1.  Sealed/Vented System Design"},
    {6, "2.  Crossover Design"},
    {8, "3.  Utilities"},
    {10, "4.  Driver File Maintenance"},
    {12, "5.  Graph File Maintenance"},
    {14, "6.  Other Activities"},
    {16, "7.  Quit"},
};
constexpr std::string_view programs[] = {"VELA-3", "VELA-4", "VELA-5", "VELA-6", "VELA-7", "VELA-8", "VELA-9"};

// No escape text: Escape at the prompt leads nowhere.
constexpr Menu main_menu{"Main Menu", "", HelpLine::erase_a, HelpLine::correct_a, entries};

constexpr ErrorScreenSettings error_settings{
    "Main Menu", "Press ENTER or ESCAPE key to return to MAIN MENU", false};

// The title of the chosen entry, the text after its number, in reverse
// video with one blank on either side.
void highlight(Session& s, const MenuEntry& e) {
  const std::size_t title = e.text.find_first_not_of(' ', e.text.find('.') + 1);
  s.reverse();
  s.screen().write_at(e.row, e.col + static_cast<int>(title) - 1, " " + std::string(e.text.substr(title)) + " ");
  s.normal();
}

[[noreturn]] void menu(Session& s) {
  const int entry = choose(s, main_menu);
  highlight(s, entries[entry - 1]);
  hand_over(s, programs[entry - 1]);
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
