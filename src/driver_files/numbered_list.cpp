#include "driver_files/numbered_list.h"

#include "driver_files/screen_parts.h"
#include "driver_files/working_state.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/numbered_pages.h"

namespace vela::driver_files {

namespace {

constexpr int first_row = 3;
constexpr int last_row = 21;
constexpr int prompt_row = 23;
constexpr NumberField number_field{prompt_row, 47, 4};
constexpr std::string_view number_prompt = "Enter DATA number or press ENTER to continue.";

void next_page(Session& s, int prompt_width) {
  blank(s, prompt_row, 1, prompt_width);
  blank_list_area(s);
  s.screen().locate(first_row, 1);
}

}  // namespace

std::vector<std::string> brand_names(const std::vector<driver_disk::BrandEntry>& brands) {
  std::vector<std::string> names;
  for (const auto& b : brands) names.push_back(b.brand_name);
  return names;
}

std::vector<std::string> model_names(const driver_disk::ModelFile& models) {
  std::vector<std::string> names;
  for (long k = 1; k <= models.count(); ++k) names.push_back(models.model_number(k));
  return names;
}

void blank_list_area(Session& s) { blank_rows(s, first_row, last_row, 1, 25); }

std::optional<long> numbered_list(Session& s, const std::vector<std::string>& names, int name_column,
                                  ListMode mode) {
  Screen& screen = s.screen();
  const long count = static_cast<long>(names.size());
  // Rows an entry takes: a number that reaches the name column pushes the
  // name to the next row.
  auto rows_of = [&](long k) {
    return static_cast<int>(printed_number(static_cast<double>(k)).size()) >= name_column ? 2 : 1;
  };
  auto show = [&](long k) {
    screen.write(printed_number(static_cast<double>(k)));
    // A move to a column already passed continues on the next row.
    if (screen.col() > name_column) screen.new_line();
    screen.locate(screen.row(), name_column);
    screen.write(names[static_cast<std::size_t>(k - 1)]);
    screen.new_line();
  };
  // A page also ends when the next entry would run into the lower rule.
  auto page_full = [&](long k) { return screen.row() + rows_of(k + 1) - 1 > last_row; };
  auto page_end = [&](long k, bool last_page) -> PageAnswer {
    if (mode == ListMode::list_only) {
      if (to_continue(s, prompt_row) || last_page) return {PageEnd::ended};
      next_page(s, 40);
      return {PageEnd::next_page};
    }
    screen.write_at(prompt_row, 1, number_prompt);
    const PageAnswer a = ask_entry_number(s, number_field, k, last_page);
    if (a.end == PageEnd::chosen) blank(s, prompt_row, 1, 66);
    if (a.end == PageEnd::next_page) next_page(s, 66);
    return a;
  };
  screen.locate(first_row, 1);
  return page_through(count, show, page_end, page_full);
}

std::optional<SelectedBrand> choose_brand(Session& s) {
  driver_disk::DriverDisk disk = data_disk(s);
  std::vector<driver_disk::BrandEntry> brands = disk.read_brands();
  if (brands.empty()) {
    show_empty_message(s, no_brands_text);
    return std::nullopt;
  }
  std::optional<long> k = numbered_list(s, brand_names(brands), brand_name_column, ListMode::select);
  if (!k) return std::nullopt;
  disk.read_directory_header();
  SelectedBrand brand;
  brand.number = *k;
  brand.entry = disk.read_brand_entry(*k);
  brand.name = brand.entry.name();
  brand.file_name = brand.entry.file_name();
  blank_list_area(s);
  return brand;
}

std::optional<long> choose_model(Session& s, const SelectedBrand& brand) {
  driver_disk::DriverDisk disk = data_disk(s);
  driver_disk::ModelFile models(disk, brand.file_name);
  if (models.count() == 0) {
    show_empty_message(s, no_models_text);
    return std::nullopt;
  }
  std::optional<long> k = numbered_list(s, model_names(models), model_name_column, ListMode::select);
  if (k) blank_list_area(s);
  return k;
}

}  // namespace vela::driver_files
