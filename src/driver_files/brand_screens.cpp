/*
 * Runs the brand screens of driver file maintenance: list, add, change and delete. Each of the
 * last three repeats a one-round function that redraws its screen and returns true for another
 * round, so leaving at any point is just a return of false. The rounds work on the disk from
 * data_disk and report its Change result, since a name may be a duplicate or a chosen brand may be
 * gone by the time it is used.
 */
#include "driver_files/brand_screens.h"

#include <string>

#include "console/line_editor.h"
#include "console/screen_frame.h"
#include "domain/number_format.h"
#include "driver_files/numbered_list.h"
#include "driver_files/screen_parts.h"
#include "driver_files/working_state.h"

namespace vela::driver_files {

namespace {

constexpr std::string_view new_name_prompt = "Enter New Brand Name (20 Chrs max): ";
constexpr std::string_view searching_text = "Searching for duplicate brand name in directory...";
constexpr std::string_view duplicate_text = "Brand Already in Directory";
constexpr int name_column = 39;

// A brand name typed at (row, 39): nothing on Escape; empty entries and
// cursor up ask again, a name holding a double quote with the bell. The
// result is the stored (upper case) form, not blank-filled.
std::optional<std::string> ask_brand_name(Session& s, int row) {
  std::string start;
  for (;;) {
    EditResult r = edit_field(s, row, name_column, 21, start, driver_disk::name_width);
    if (r.escape) return std::nullopt;
    // Cleared before the check, so text from an earlier refused entry does not come back after an
    // empty one.
    start.clear();
    if (!refuse_unlistable(s, r.text, start) && !r.text.empty())
      return driver_disk::normalized_name(r.text).substr(0, r.text.size());
  }
}

// Whether the user asked for another round: the prompt at (23, 1), ENTER.
bool another(Session& s, std::string_view prompt) {
  s.screen().write_at(23, 1, prompt);
  // The wait gives true for Escape, hence the negation; to_continue is read the same way below.
  return !wait_enter_escape(s);
}

// One round of adding a brand; true when the user wants another.
bool add_one_brand(Session& s) {
  draw_list_screen(s, "Add a Brand Name");
  s.screen().write_at(4, 1, new_name_prompt);
  std::optional<std::string> name = ask_brand_name(s, 4);
  if (!name) return false;
  // The disk gets the blank-filled name, while the unfilled one is kept for the message so that no
  // run of blanks appears in it.
  std::string name20 = driver_disk::fill(*name, driver_disk::name_width);
  s.screen().write_at(6, 1, searching_text);
  // Search and storing are one call, so the searching text has to be on the screen before it.
  driver_disk::NewBrand added = data_disk(s).add_brand(name20);
  if (added.result == driver_disk::Change::duplicate) {
    s.screen().write_at(8, 1, duplicate_text);
    return !to_continue(s, 23);
  }
  s.screen().write_at(8, 1, "Brand name, " + *name + " is stored on file disk as " + added.file_name);
  return another(s, "Press ENTER to add another Brand, ESCAPE to Driver File Maintenance Menu");
}

// The brand is chosen once and stays chosen while names are tried: a duplicate asks for another
// name in the same round, whereas success or a vanished brand ends it.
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
    // The brand is identified by its model file name, not by its old name, so the rename does not
    // depend on the name shown.
    driver_disk::Change change = disk.rename_brand(brand->entry.model_file_name, name20);
    if (change == driver_disk::Change::done) {
      // Written only once the rename has succeeded, so a duplicate or missing brand never shows
      // it.
      s.screen().write_at(10, 1, "Changing brand name...");
      return another(s, "Press ENTER to change another Brand, ESCAPE to Driver File Maintenance Menu");
    }
    if (change == driver_disk::Change::gone) {
      s.screen().write_at(10, 1, brand_gone_text);
      return !to_continue(s, 23);
    }
    s.screen().write_at(10, 1, duplicate_text);
    if (to_continue(s, 23)) return false;
    // Row 6 is cleared from the entry column on, which keeps the prompt; the message rows are
    // cleared whole so the next try starts without old results.
    blank(s, 6, name_column, 25);
    for (int row : {8, 10, 23}) blank(s, row, 1, 66);
  }
}

// Escape at the question leaves the screen at once, while No deletes nothing but still offers
// another brand.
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
    // A brand already gone needs no separate path: the message is added and the usual question
    // follows.
    if (data_disk(s).delete_brand(brand->entry.model_file_name) == driver_disk::Change::gone)
      s.screen().write_at(10, 1, brand_gone_text);
  }
  return another(s, "Press ENTER to delete another Brand, ESCAPE to Driver File Maintenance Menu");
}

}  // namespace

void list_brands(Session& s) {
  draw_list_screen(s, "List Brand Names");
  driver_disk::DriverDisk disk = data_disk(s);
  const driver_disk::TablePages brands = driver_disk::TablePages::brands(disk);
  // An empty directory shows its message and returns here, so the numbered list is given at least
  // one brand.
  if (brands.count() == 0) return show_empty_message(s, no_brands_text);
  numbered_list(s, brands, brand_name_column, ListMode::list_only);
}

void add_brand(Session& s) {
  // The work is all in the condition, so the body stays empty; the first round always runs.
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
