#include "other_activities/other_activities.h"

#include <string_view>
#include <utility>

#include "other_activities/screens.h"
#include "platform/error.h"
#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/line_editor.h"
#include "shared/program.h"
#include "shared/screen_frame.h"
#include "shared/session.h"

namespace vela::other_activities {
namespace {

struct MenuEntry {
  int row;
  std::string_view text;
  void (*open)(Session&);  // nothing: back to the main menu
};

constexpr MenuEntry entries[] = {
    {4, "1.  New Information", show_new_information},
    {6, "2.  Configure Data Location", configure_data_location},
    {8, "3.  Configure Screen Color", configure_screen_color},
    {10, "4.  RETURN to MAIN MENU", nullptr},
};
constexpr int entry_count = static_cast<int>(std::size(entries));

constexpr ErrorScreenSettings error_settings{
    "Other Activities Menu", "Press ENTER or ESCAPE key to return to OTHER ACTIVITIES MENU"};

void draw_menu(Session& s) {
  apply_colors(s);
  draw_screen(s, FrameVariant::menu, "Other Activities", "Main Menu");
  draw_menu_help(s, entry_count, HelpLine::erase_a, HelpLine::correct_a);
  for (const auto& e : entries) s.screen().write_at(e.row, 17, e.text);
}

[[noreturn]] void menu(Session& s) {
  for (;;) {
    draw_menu(s);
    std::optional<int> choice = select_menu(s, entry_count);
    if (!choice || !entries[*choice - 1].open) hand_over(s, "VELA-2");
    entries[*choice - 1].open(s);
  }
}

}  // namespace

void run(Platform& platform) {
  Session s(platform, EditorVariant::standard);
  start_text_mode(s);
  keep_running(s, error_settings, [&] {
    load_configuration(s, true);
    menu(s);
  });
}

}  // namespace vela::other_activities
