// Start-up and the system design menu.
#include <string_view>

#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/line_editor.h"
#include "shared/program.h"
#include "shared/screen_frame.h"
#include "shared/session.h"
#include "system_design/design.h"

namespace vela::system_design {

std::string_view system_type_name(SystemType type) {
  return type == SystemType::sealed ? "Sealed" : "Vented";
}

namespace {

constexpr ErrorScreenSettings error_settings{
    "System Design", "Press ENTER or ESCAPE key to return to SYSTEM DESIGN MENU", true};

[[noreturn]] void system_design_menu(Session& s) {
  for (;;) {
    draw_screen(s, FrameVariant::menu, "Vented/Sealed System Design", "Main Menu");
    draw_menu_help(s, 3, HelpLine::erase_b, HelpLine::correct_b);
    s.screen().write_at(4, 17, "1. Sealed System Design");
    s.screen().write_at(6, 17, "2. Vented System Design");
    s.screen().write_at(8, 17, "3. RETURN to MAIN MENU");
    std::optional<int> choice = select_menu(s, 3);
    if (!choice || *choice == 3) hand_over(s, "VELA-2");
  }
}

}  // namespace

void run_system_design(Platform& platform) {
  Session s(platform, EditorVariant::hooked);
  start_text_mode(s);
  keep_running(s, error_settings, [&] {
    load_configuration(s, true);
    system_design_menu(s);
  });
}

}  // namespace vela::system_design
