#include "driver_files/driver_files.h"

#include <string_view>

#include "driver_files/brand_screens.h"
#include "driver_files/disk_utilities.h"
#include "driver_files/model_screens.h"
#include "driver_files/searches.h"
#include "driver_files/working_state.h"
#include "platform/error.h"
#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/line_editor.h"
#include "shared/program.h"
#include "shared/screen_frame.h"
#include "shared/session.h"

namespace vela::driver_files {
namespace {

struct MenuLine {
  int row;
  int col;
  std::string_view text;
};

constexpr MenuLine menu_lines[] = {
    {3, 9, "BRANDS  1.  List Brands"},
    {4, 17, "2.  Add a Brand Name"},
    {5, 17, "3.  Change a Brand Name"},
    {6, 17, "4.  Delete a Brand Name"},
    {7, 9, "MODELS  5.  List Model Numbers in a Brand"},
    {8, 17, "6.  Add a Model Number to a Brand"},
    {9, 17, "7.  Update/Read Data in a Model"},
    {10, 17, "8.  Delete a Model Number"},
    {11, 17, "9.  Read All Data in a Brand"},
    {12, 17, "10. Search Models by Parameter"},
    {13, 17, "11. Search Models by Enclosure/F3 Design"},
    {14, 11, "MISC  12. Make a New Driver Data Disk"},
    {15, 17, "13. Specify Driver Note Descriptions"},
    {16, 17, "14. Read Free Driver Disk Space"},
    {17, 17, "15. RETURN to MAIN MENU"},
};

using Operation = void (*)(Session&);

// Choices 1 to 14; choice 15 returns to the main menu.
constexpr Operation operations[] = {
    list_brands,        add_brand,           change_brand,   delete_brand,
    list_models,        add_models,          update_model,   delete_model,
    page_models,        search_by_parameter, search_by_enclosure,
    make_data_disk,     specify_note_descriptions,           read_free_space,
};
constexpr int entry_count = static_cast<int>(std::size(operations)) + 1;
static_assert(entry_count == static_cast<int>(std::size(menu_lines)));

constexpr ErrorScreenSettings error_settings{
    menu_escape_text, "Press ENTER or ESCAPE key to return to DRIVER FILE MAINTENANCE MENU", true};

void draw_menu(Session& s) {
  draw_screen(s, FrameVariant::menu, "Driver File Maintenance", "Main Menu");
  draw_menu_help(s, entry_count, HelpLine::erase_b, HelpLine::correct_b);
  for (const MenuLine& l : menu_lines) s.screen().write_at(l.row, l.col, l.text);
}

[[noreturn]] void menu(Session& s) {
  for (;;) {
    draw_menu(s);
    std::optional<int> choice = select_menu(s, entry_count);
    if (!choice || *choice == entry_count) hand_over(s, "VELA-2");
    operations[*choice - 1](s);
  }
}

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
    menu(s);
  });
}

}  // namespace vela::driver_files
