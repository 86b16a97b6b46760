#include "driver_files/brand_screens.h"

#include <string>

#include "driver_files/numbered_list.h"
#include "driver_files/screen_parts.h"
#include "driver_files/working_state.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/screen_frame.h"

namespace vela::driver_files {

namespace {

constexpr std::string_view new_name_prompt = "Enter New Brand Name (20 Chrs max): ";
constexpr std::string_view searching_text = "Searching for duplicate brand name in directory...";
constexpr std::string_view duplicate_text = "Brand Already in Directory";
constexpr int name_column = 39;

// A brand name typed at (row, 39): nothing on Escape; empty entries and
// cursor up ask again. The result is the stored (upper case) form, not
// blank-filled.
std::optional<std::string> ask_brand_name(Session& s, int row) {
  for (;;) {
    EditResult r = edit_field(s, row, name_column, 21, "", driver_disk::name_width);
    if (r.escape) return std::nullopt;
    if (!r.text.empty()) return driver_disk::normalized_name(r.text).substr(0, r.text.size());
  }
}

// Whether the user asked for another round: the prompt at (23, 1), ENTER.
bool another(Session& s, std::string_view prompt) {
  s.screen().write_at(23, 1, prompt);
  return !wait_enter_escape(s);
}

// One round of adding a brand; true when the user wants another.
bool add_one_brand(Session& s) {
  draw_list_screen(s, "Add a Brand Name");
  s.screen().write_at(4, 1, new_name_prompt);
  std::optional<std::string> name = ask_brand_name(s, 4);
  if (!name) return false;
  std::string name20 = driver_disk::fill(*name, driver_disk::name_width);
  s.screen().write_at(6, 1, searching_text);
  driver_disk::DriverDisk disk = data_disk(s);
  driver_disk::DirectoryHeader header = disk.read_directory_header();
  if (disk.find_brand(name20) != 0) {
    s.screen().write_at(8, 1, duplicate_text);
    return !to_continue(s, 23);
  }
  long file_number = disk.next_file_number();
  std::string file_name = driver_disk::model_file_name_for(file_number);
  std::string digits = std::to_string(file_number);
  s.screen().write_at(8, 1, "Brand name, " + *name + " is stored on file disk as FILE" + digits);
  disk.write_brand_entry(header.brand_count + 1, name20, file_name);
  disk.write_directory_header(number_text(static_cast<double>(header.brand_count + 1)), digits);
  disk.create_model_file(file_name);
  return another(s, "Press ENTER to add another Brand, ESCAPE to Driver File Maintenance Menu");
}

bool change_one_brand(Session& s) {
  draw_list_screen(s, "Change a Brand Name");
  std::optional<SelectedBrand> brand = choose_brand(s);
  if (!brand) return false;
  s.screen().write_at(4, 1, "Old brand name: " + brand->name);
  s.screen().write_at(6, 1, new_name_prompt);
  driver_disk::DriverDisk disk = data_disk(s);
  for (;;) {
    std::optional<std::string> name = ask_brand_name(s, 6);
    if (!name) return false;
    std::string name20 = driver_disk::fill(*name, driver_disk::name_width);
    s.screen().write_at(8, 1, searching_text);
    if (disk.find_brand(name20) == 0) {
      s.screen().write_at(10, 1, "Changing brand name...");
      disk.write_brand_entry(brand->number, name20, brand->entry.model_file_name);
      return another(s, "Press ENTER to change another Brand, ESCAPE to Driver File Maintenance Menu");
    }
    s.screen().write_at(10, 1, duplicate_text);
    if (to_continue(s, 23)) return false;
    blank(s, 6, name_column, 25);
    for (int row : {8, 10, 23}) blank(s, row, 1, 66);
  }
}

bool delete_one_brand(Session& s) {
  draw_list_screen(s, "Delete a Brand Name");
  std::optional<SelectedBrand> brand = choose_brand(s);
  if (!brand) return false;
  s.screen().write_at(4, 1, "Do you really want to delete the brand name " + brand->name);
  s.screen().write_at(6, 1, "and all the associated model data in this brand? (Y/N)");
  Answer a = ask_yes_no(s, 6, 56, 2, false);
  if (a == Answer::escape) return false;
  if (a == Answer::yes) {
    s.screen().write_at(8, 1, "Deleting brand name, " + brand->name);
    driver_disk::DriverDisk disk = data_disk(s);
    disk.delete_brand_entry(brand->number);
    disk.remove_model_file(brand->entry.model_file_name);
  }
  return another(s, "Press ENTER to delete another Brand, ESCAPE to Driver File Maintenance Menu");
}

}  // namespace

void list_brands(Session& s) {
  draw_list_screen(s, "List Brand Names");
  std::vector<driver_disk::BrandEntry> brands = data_disk(s).read_brands();
  if (brands.empty()) return show_empty_message(s, no_brands_text);
  numbered_list(s, brand_names(brands), brand_name_column, ListMode::list_only);
}

void add_brand(Session& s) {
  while (add_one_brand(s)) {
  }
}

void change_brand(Session& s) {
  while (change_one_brand(s)) {
  }
}

void delete_brand(Session& s) {
  while (delete_one_brand(s)) {
  }
}

}  // namespace vela::driver_files
