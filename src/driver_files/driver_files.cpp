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
    {3, "BRANDS  1.  List Brands", 9},
    {4, "2.  Add a Brand Name"},
    {5, "3.  Change a Brand Name"},
    {6, "4.  Delete a Brand Name"},
    {7, "MODELS  5.  List Model Numbers in a Brand", 9},
    {8, "6.  Add a Model Number to a Brand"},
    {9, "7.  Update/Read Data in a Model"},
    {10, "8.  Delete a Model Number"},
    {11, "9.  Read All Data in a Brand"},
    {12, "10. Search Models by Parameter"},
    {13, "11. Search Models by Enclosure/F3 Design"},
    {14, "MISC  12. Make a New Driver Data Disk", 11},
    {15, "13. Specify Driver Note Descriptions"},
    {16, "14. Read Free Driver Disk Space"},
    {17, "15. RETURN to MAIN MENU"},
};

constexpr Menu menu{"Driver File Maintenance", "Main Menu", HelpLine::erase_b, HelpLine::correct_b, entries};

constexpr ErrorScreenSettings error_settings{
    menu_escape_text, "Press ENTER or ESCAPE key to return to DRIVER FILE MAINTENANCE MENU", true};

// The note descriptions of VELA-DA1, read once at the start; empty when it
// cannot be read (the error screen says why).
driver_disk::NoteDescriptions read_notes(Session& s) {
  try {
    return driver_disk::read_note_descriptions(s.platform().files());
  } catch (const std::exception& e) {
    show_error_screen(s, failure_code(e), error_settings);
  }
  return {};
}

// The screen of each entry but the last, which goes back to the main menu.
void open(Session& s, driver_disk::NoteDescriptions& notes, int entry) {
  switch (entry) {
    case 1: return list_brands(s);
    case 2: return add_brand(s);
    case 3: return change_brand(s);
    case 4: return delete_brand(s);
    case 5: return list_models(s);
    case 6: return add_models(s, notes);
    case 7: return update_model(s, notes);
    case 8: return delete_model(s);
    case 9: return page_models(s, notes);
    case 10: return search_by_parameter(s, notes);
    case 11: return search_by_enclosure(s);
    case 12: return make_data_disk(s);
    case 13: return specify_note_descriptions(s, notes);
    case 14: return read_free_space(s);
  }
}

}  // namespace

void run(Platform& platform) {
  Session s(platform, EditorVariant::standard);
  start_text_mode(s);
  driver_disk::NoteDescriptions notes = read_notes(s);
  keep_running(s, error_settings, [&] {
    load_configuration(s, true);
    run_menu(s, menu, [&](int entry) { open(s, notes, entry); });
    hand_over(s, main_menu_program);
  });
}

}  // namespace vela::driver_files
