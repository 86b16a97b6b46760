#include "crossover/crossover.h"

#include "crossover/filter_design.h"
#include "crossover/impedance.h"
#include "crossover/layout.h"
#include "crossover/lpad.h"
#include "platform/error.h"
#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/menu.h"
#include "shared/program.h"
#include "shared/session.h"

namespace vela::crossover {
namespace {

constexpr MenuEntry crossover_entries[] = {
    {4, "1.  Filter Network Design"},
    {6, "2.  Impedance Correction"},
    {8, "3.  Crossover Utilities"},
    {10, "4.  RETURN to MAIN MENU"},
};
constexpr Menu crossover_menu = program_menu("Crossover Design Menu", "Main Menu", crossover_entries);

// The sub-menus of entries 1 to 3.
constexpr MenuScreen submenus[] = {filter_network_menu, impedance_menu, crossover_utilities_menu};

constexpr ErrorScreenSettings error_settings{
    crossover_menu_escape, "Press ENTER or ESCAPE key to return to CROSSOVER DESIGN MENU", true};

}  // namespace

// The Crossover Design Menu is the home of the program: every sub-menu and
// every error screen comes back to it.
void run(Platform& platform) {
  run_menu_program(platform, {crossover_menu, error_settings, ConfigurationReads::until_read_once, loading}, submenus);
}

}  // namespace vela::crossover
