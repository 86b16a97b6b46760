#include "driver_files/model_screens.h"

#include <string>

#include "driver_files/model_entry.h"
#include "driver_files/model_form.h"
#include "driver_files/numbered_list.h"
#include "driver_files/screen_parts.h"
#include "driver_files/working_state.h"
#include "platform/keys.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/screen_frame.h"

namespace vela::driver_files {

namespace {

using driver_disk::ModelRecord;

constexpr std::string_view duplicate_text = "Model already in Brand";

// The model number typed at its form position, or nothing on Escape.
// Empty entries and cursor up ask again unless `empty_keeps`, when an empty
// entry is returned as it is; a number holding a double quote is refused
// with the bell and edited again.
std::optional<std::string> ask_model_number(Session& s, const std::string& start, bool empty_keeps) {
  std::string text = start;
  for (;;) {
    EditResult r = edit_field(s, model_number_position.row, model_number_position.col, 25, text,
                              driver_disk::name_width);
    if (r.escape) return std::nullopt;
    text = start;
    if (r.up || refuse_unlistable(s, r.text, text)) continue;
    if (!r.text.empty() || empty_keeps) return r.text;
  }
}

// A message over the model number, then the wait.
void report_over_number(Session& s, std::string_view text) {
  s.screen().write_at(model_number_position.row, model_number_position.col, text);
  to_continue(s, 23);
}

void report_duplicate(Session& s) { report_over_number(s, duplicate_text); }

// The brand chosen on the list, held for the changes that follow; nothing
// (after the message) when another copy changed it already.
std::optional<driver_disk::ChosenBrand> hold_brand(Session& s, const SelectedBrand& brand) {
  std::optional<driver_disk::ChosenBrand> chosen = data_disk(s).choose(brand.entry);
  if (!chosen) report_over_number(s, brand_gone_text);
  return chosen;
}

// The message for a change that was not made; false when it was made.
bool report_refused(Session& s, driver_disk::Change change) {
  switch (change) {
    case driver_disk::Change::done: return false;
    case driver_disk::Change::duplicate: report_duplicate(s); break;
    case driver_disk::Change::gone: report_over_number(s, model_gone_text); break;
    case driver_disk::Change::brand_gone: report_over_number(s, brand_gone_text); break;
  }
  return true;
}

// One round of choice 6 for a brand; true when the user wants another.
bool add_one_model(Session& s, const SelectedBrand& brand, const driver_disk::ChosenBrand& chosen) {
  ModelRecord record;
  record.comments.clear();
  blank_model_form(s);
  std::optional<std::string> typed = ask_model_number(s, "", false);
  if (!typed) return false;
  record.model_number = driver_disk::normalized_name(*typed);
  driver_disk::DriverDisk disk = data_disk(s);
  if (disk.find_model(brand.file_name, record.model_number) != 0) {
    report_duplicate(s);
    return false;
  }
  if (!model_entry(s, record)) return false;
  // Another copy may have stored the same number, or replaced the brand,
  // while the values were typed.
  if (report_refused(s, disk.append_model(chosen, record))) return false;
  s.screen().write_at(23, 1, "Press ENTER to add another Model, ESCAPE to Driver File Maintenance Menu");
  if (wait_enter_escape(s)) return false;
  blank(s, 23, 1, 79);
  return true;
}

// The brand and then one of its models, on a list screen; the form is not
// drawn yet.
struct SelectedModel {
  SelectedBrand brand;
  long number;
};

std::optional<SelectedModel> choose_brand_and_model(Session& s) {
  std::optional<SelectedBrand> brand = choose_brand(s);
  if (!brand) return std::nullopt;
  std::optional<long> k = choose_model(s, *brand);
  if (!k) return std::nullopt;
  return SelectedModel{*brand, *k};
}

// The chosen model as the file holds it now; nothing when another copy has
// shortened the brand below it.
std::optional<ModelRecord> read_chosen(driver_disk::DriverDisk& disk, const SelectedModel& chosen) {
  return driver_disk::TablePages::models(disk, chosen.brand.file_name).model(chosen.number);
}

// The prompt after one deletion: true when the user wants another.
bool delete_another(Session& s) {
  s.screen().write_at(23, 1, "Press ENTER to delete another Model, ESCAPE to Driver File Maintenance Menu");
  return !wait_enter_escape(s);
}

bool delete_one_model(Session& s) {
  draw_list_screen(s, "Delete a Model");
  std::optional<SelectedModel> chosen = choose_brand_and_model(s);
  if (!chosen) return false;
  driver_disk::DriverDisk disk = data_disk(s);
  std::optional<driver_disk::ChosenBrand> held = disk.choose(chosen->brand.entry);
  if (!held) {
    s.screen().write_at(10, 1, brand_gone_text);
    return !to_continue(s, 23);
  }
  const std::optional<ModelRecord> read = read_chosen(disk, *chosen);
  if (!read) {
    s.screen().write_at(10, 1, model_gone_text);
    return delete_another(s);
  }
  const ModelRecord& record = *read;
  s.screen().write_at(4, 1, "Do you really want to delete the model, " + record.model_number);
  const std::string question = "from the brand, " + chosen->brand.name + "? (Y/N) ";
  for (;;) {
    s.screen().write_at(6, 1, question);
    blank(s, 6, static_cast<int>(question.size()) + 1, 3);
    s.screen().locate(6, static_cast<int>(question.size()) + 1);
    EditResult r = edit_line(s, "", 2);
    if (r.escape) return false;
    std::optional<Answer> a = yes_no_of(r.text);
    if (!a) continue;
    if (*a == Answer::no) return false;
    break;
  }
  s.screen().write_at(8, 1, "Deleting model number, " + record.model_number);
  driver_disk::Change change = disk.delete_model(*held, chosen->number, record.model_number);
  if (change == driver_disk::Change::gone) s.screen().write_at(10, 1, model_gone_text);
  if (change == driver_disk::Change::brand_gone) s.screen().write_at(10, 1, brand_gone_text);
  return delete_another(s);
}

// Shows model k of n for the paging of choice 9.
void show_page(Session& s, const ModelRecord& model, long k, long n) {
  blank_model_form(s);
  s.screen().write_at(3, 14, std::to_string(k) + " OF" + printed_number(static_cast<double>(n)));
  show_model(s, model);
}

// The paging wait: ESCAPE, PAGE UP or PAGE DOWN.
int paging_key(Session& s) {
  s.platform().discard_keys();
  for (;;) {
    int k = s.platform().poll_key();
    if (k == key::escape || k == key::page_up || k == key::page_down) return k;
  }
}

}  // namespace

void list_models(Session& s) {
  draw_list_screen(s, "List Models in a Brand");
  std::optional<SelectedBrand> brand = choose_brand(s);
  if (!brand) return;
  driver_disk::DriverDisk disk = data_disk(s);
  const driver_disk::TablePages models = driver_disk::TablePages::models(disk, brand->file_name);
  if (models.count() == 0) return show_empty_message(s, no_models_text);
  numbered_list(s, models, model_name_column, ListMode::list_only);
}

void add_models(Session& s, const driver_disk::NoteDescriptions& notes) {
  draw_list_screen(s, "Add a Model to a Brand");
  std::optional<SelectedBrand> brand = choose_brand(s);
  if (!brand) return;
  draw_model_form(s, brand->name, notes);
  std::optional<driver_disk::ChosenBrand> chosen = hold_brand(s, *brand);
  if (!chosen) return;
  while (add_one_model(s, *brand, *chosen)) {
  }
}

void update_model(Session& s, const driver_disk::NoteDescriptions& notes) {
  draw_list_screen(s, "Update/Read Data in a Model");
  std::optional<SelectedModel> chosen = choose_brand_and_model(s);
  if (!chosen) return;
  const std::string& file = chosen->brand.file_name;
  draw_model_form(s, chosen->brand.name, notes);
  std::optional<driver_disk::ChosenBrand> held = hold_brand(s, chosen->brand);
  if (!held) return;
  write_blinking(s, model_number_position.row, model_number_position.col, "Reading file.....");
  driver_disk::DriverDisk disk = data_disk(s);
  const std::optional<ModelRecord> read = read_chosen(disk, *chosen);
  if (!read) return report_over_number(s, model_gone_text);
  ModelRecord record = *read;
  const std::string stored_number = record.model_number;
  blank(s, model_number_position.row, model_number_position.col, 40);
  show_model(s, record);
  s.screen().write_at(23, 1, "Do you wish to make changes to data? (Y/N) ");
  if (ask_yes_no(s, 23, 44, 1, false) != Answer::yes) return;
  write_blinking(s, 23, 1, "One moment please...                            ");
  std::string current = driver_disk::trim_right(record.model_number);
  blank(s, 23, 1, 66);
  std::optional<std::string> typed = ask_model_number(s, current, true);
  if (!typed) return;
  if (!typed->empty() && *typed != current) {
    std::string number20 = driver_disk::normalized_name(*typed);
    if (disk.find_model(file, number20) != 0) return report_duplicate(s);
    record.model_number = number20;
  }
  if (!model_entry(s, record)) return;
  s.screen().write_at(23, 1, "Updating file...                           ");
  if (report_refused(s, disk.update_model(*held, chosen->number, stored_number, record))) return;
  to_continue(s, 23);
}

void delete_model(Session& s) {
  while (delete_one_model(s)) {
  }
}

void page_models(Session& s, const driver_disk::NoteDescriptions& notes) {
  draw_list_screen(s, "Read All Data in a Brand");
  std::optional<SelectedBrand> brand = choose_brand(s);
  if (!brand) return;
  driver_disk::DriverDisk disk = data_disk(s);
  // Each model is read as it is shown; one that another copy has removed
  // meanwhile (the brand shortened below it) is not shown.
  const driver_disk::TablePages models = driver_disk::TablePages::models(disk, brand->file_name);
  const long n = models.count();
  std::optional<ModelRecord> model = n == 0 ? std::nullopt : models.model(1);
  if (!model) return show_empty_message(s, no_models_text);
  s.screen().write_at(3, 7, std::string("RECORD") + glyph::vertical + "1 OF" + printed_number(static_cast<double>(n)));
  draw_model_form(s, brand->name, notes);
  long k = 1;
  show_page(s, *model, k, n);
  for (;;) {
    s.screen().write_at(23, 1, "Press PGUP key for next model, PGDN key for previous model");
    int key = paging_key(s);
    if (key == key::escape) return;
    long next = key == key::page_down ? k - 1 : k + 1;
    if (next < 1 || next > n || !(model = models.model(next))) continue;
    blank(s, 23, 1, 66);
    k = next;
    show_page(s, *model, k, n);
  }
}

}  // namespace vela::driver_files
