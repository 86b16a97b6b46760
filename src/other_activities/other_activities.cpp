#include "other_activities/other_activities.h"

#include "other_activities/screens.h"
#include "shared/error_screen.h"
#include "shared/menu.h"

namespace vela::other_activities {
namespace {

constexpr MenuEntry entries[] = {
    {4, "1.  New Information"},
    {6, "2.  Configure Data Location"},
    {8, "3.  Configure Screen Color"},
    {10, "4.  RETURN to MAIN MENU"},
};
constexpr MenuScreen screens[] = {show_new_information, configure_data_location, configure_screen_color};

// The colours are applied every time the menu is drawn: a new colour choice
// shows at once.
constexpr Menu menu{"Other Activities", "Main Menu", HelpLine::erase_a, HelpLine::correct_a, entries, true};

constexpr ErrorScreenSettings error_settings{
    "Other Activities Menu", "Press ENTER or ESCAPE key to return to OTHER ACTIVITIES MENU"};

}  // namespace

void run(Platform& platform) { run_menu_program(platform, {menu, error_settings}, screens); }

}  // namespace vela::other_activities
