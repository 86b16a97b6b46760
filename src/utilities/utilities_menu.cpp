#include <string_view>

#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/menu.h"
#include "shared/program.h"
#include "shared/screen_frame.h"
#include "shared/session.h"
#include "utilities/calculator.h"
#include "utilities/utilities.h"

namespace vela::utilities {
namespace {

constexpr MenuEntry entries[] = {
    {4, "1.  Fb from Vent Dimensions and Vb"},
    {5, "2.  Vent Dimensions for Vb and Fb"},
    {6, "3.  SPL from Reference Efficiency"},
    {7, "4.  Reference Efficiency from SPL"},
    {8, "5.  Vas from Moving Mass"},
    {9, "6.  Air Mass Load on a Diaphragm"},
    {10, "7.  Passive Radiator Mass for Fb"},
    {11, "8.  Reference Efficiency from Thiele/Small Parameters"},
    {12, "9.  Approximate Optimum Box Info"},
    {14, "10. RETURN to MAIN MENU"},
};
constexpr const Calculator* calculators[] = {
    &fb_from_vent,         &vent_from_vb_fb, &spl_from_efficiency,          &efficiency_from_spl, &vas_from_moving_mass,
    &air_mass_load,        &radiator_mass,   &efficiency_from_thiele_small, &optimum_box,
};

constexpr Menu utilities_menu{"Utilities Menu", "Main Menu", HelpLine::erase_b, HelpLine::correct_b, entries};

constexpr ErrorScreenSettings error_settings{
    "Utilities Menu", "Press ENTER or ESCAPE key to return to UTILITIES MENU", true};

}  // namespace

// The Utilities Menu is the home state: every calculator and every error
// screen comes back to it.
void run(Platform& platform) {
  run_menu_program(platform, {utilities_menu, error_settings, ConfigurationReads::until_read_once},
                   [](Session& s, int entry) { run_calculator(s, *calculators[entry - 1]); });
}

}  // namespace vela::utilities
