#include <string_view>

#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/line_editor.h"
#include "shared/program.h"
#include "shared/screen_frame.h"
#include "shared/session.h"
#include "utilities/calculator.h"
#include "utilities/utilities.h"

namespace vela::utilities {
namespace {

constexpr int option_column = 17;

struct MenuEntry {
  int row;
  std::string_view text;
  const Calculator* calculator;  // none: back to the main menu
};

constexpr MenuEntry entries[] = {
    {4, "1.  Fb from Vent Dimensions and Vb", &fb_from_vent},
    {5, "2.  Vent Dimensions for Vb and Fb", &vent_from_vb_fb},
    {6, "3.  SPL from Reference Efficiency", &spl_from_efficiency},
    {7, "4.  Reference Efficiency from SPL", &efficiency_from_spl},
    {8, "5.  Vas from Moving Mass", &vas_from_moving_mass},
    {9, "6.  Air Mass Load on a Diaphragm", &air_mass_load},
    {10, "7.  Passive Radiator Mass for Fb", &radiator_mass},
    {11, "8.  Reference Efficiency from Thiele/Small Parameters", &efficiency_from_thiele_small},
    {12, "9.  Approximate Optimum Box Info", &optimum_box},
    {14, "10. RETURN to MAIN MENU", nullptr},
};
constexpr int entry_count = static_cast<int>(std::size(entries));

constexpr ErrorScreenSettings error_settings{
    "Utilities Menu", "Press ENTER or ESCAPE key to return to UTILITIES MENU", true};

void draw_menu(Session& s) {
  draw_screen(s, FrameVariant::menu, "Utilities Menu", "Main Menu");
  draw_menu_help(s, entry_count, HelpLine::erase_b, HelpLine::correct_b);
  for (const MenuEntry& e : entries) s.screen().write_at(e.row, option_column, e.text);
}

// The home state: every calculator comes back here. Leaving hands over to
// the main menu.
[[noreturn]] void utilities_menu(Session& s) {
  for (;;) {
    draw_menu(s);
    std::optional<int> choice = select_menu(s, entry_count);
    const Calculator* calculator = choice ? entries[*choice - 1].calculator : nullptr;
    if (!calculator) hand_over(s, main_menu_program);
    run_calculator(s, *calculator);
  }
}

}  // namespace

void run(Platform& platform) {
  Session s(platform, EditorVariant::standard);
  start_text_mode(s);
  keep_running_configured_once(s, error_settings, utilities_menu);
}

}  // namespace vela::utilities
