#include "other_activities/other_activities.h"

#include "other_activities/screens.h"
#include "shared/error_screen.h"
#include "shared/menu.h"

namespace vela::other_activities {
namespace {

constexpr MenuEntry entries[] = {
    {4, 17, "1.  New Information", show_new_information},
    {6, 17, "2.  Configure Data Location", configure_data_location},
    {8, 17, "3.  Configure Screen Color", configure_screen_color},
    {10, 17, "4.  RETURN to MAIN MENU", nullptr},
};

// The colours are applied every time the menu is drawn: a new colour choice
// shows at once.
constexpr ProgramMenu menu{"Other Activities", HelpLine::erase_a, HelpLine::correct_a, entries, true};

constexpr ErrorScreenSettings error_settings{
    "Other Activities Menu", "Press ENTER or ESCAPE key to return to OTHER ACTIVITIES MENU"};

}  // namespace

void run(Platform& platform) { run_menu_program(platform, error_settings, menu); }

}  // namespace vela::other_activities
