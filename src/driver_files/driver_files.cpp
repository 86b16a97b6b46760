#include "driver_files/driver_files.h"

#include "driver_files/brand_screens.h"
#include "driver_files/disk_utilities.h"
#include "driver_files/model_screens.h"
#include "driver_files/searches.h"
#include "driver_files/working_state.h"
#include "platform/error.h"
#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/menu.h"
#include "shared/program.h"
#include "shared/session.h"

namespace vela::driver_files {
namespace {

constexpr MenuEntry entries[] = {
    {3, 9, "BRANDS  1.  List Brands", list_brands},
    {4, 17, "2.  Add a Brand Name", add_brand},
    {5, 17, "3.  Change a Brand Name", change_brand},
    {6, 17, "4.  Delete a Brand Name", delete_brand},
    {7, 9, "MODELS  5.  List Model Numbers in a Brand", list_models},
    {8, 17, "6.  Add a Model Number to a Brand", add_models},
    {9, 17, "7.  Update/Read Data in a Model", update_model},
    {10, 17, "8.  Delete a Model Number", delete_model},
    {11, 17, "9.  Read All Data in a Brand", page_models},
    {12, 17, "10. Search Models by Parameter", search_by_parameter},
    {13, 17, "11. Search Models by Enclosure/F3 Design", search_by_enclosure},
    {14, 11, "MISC  12. Make a New Driver Data Disk", make_data_disk},
    {15, 17, "13. Specify Driver Note Descriptions", specify_note_descriptions},
    {16, 17, "14. Read Free Driver Disk Space", read_free_space},
    {17, 17, "15. RETURN to MAIN MENU", nullptr},
};

constexpr ProgramMenu menu{"Driver File Maintenance", HelpLine::erase_b, HelpLine::correct_b, entries};

constexpr ErrorScreenSettings error_settings{
    menu_escape_text, "Press ENTER or ESCAPE key to return to DRIVER FILE MAINTENANCE MENU", true};

}  // namespace

void run(Platform& platform) {
  Session s(platform, EditorVariant::standard);
  start_text_mode(s);
  note_descriptions() = {};
  try {
    note_descriptions() = driver_disk::read_note_descriptions(platform.files());
  } catch (const std::exception& e) {
    show_error_screen(s, failure_code(e), error_settings);
  }
  keep_running(s, error_settings, [&] {
    load_configuration(s, true);
    run_program_menu(s, menu);
  });
}

}  // namespace vela::driver_files
