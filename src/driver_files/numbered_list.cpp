#include "driver_files/numbered_list.h"

#include <cmath>

#include "driver_files/screen_parts.h"
#include "driver_files/working_state.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"

namespace vela::driver_files {

namespace {

constexpr int page_size = 19;
constexpr int first_row = 3;
constexpr int last_row = 21;
constexpr int prompt_row = 23;
constexpr int number_column = 47;
constexpr std::string_view number_prompt = "Enter DATA number or press ENTER to continue.";

void next_page(Session& s, int prompt_width) {
  blank(s, prompt_row, 1, prompt_width);
  blank_list_area(s);
  s.screen().locate(first_row, 1);
}

enum class PageEnd { next_page, done, escape };

struct Choice {
  PageEnd end;
  long number = 0;
};

// The number entry at the end of a page of the select mode.
Choice ask_number(Session& s, long highest, bool last_page) {
  s.screen().write_at(prompt_row, 1, number_prompt);
  for (;;) {
    EditResult r = edit_field(s, prompt_row, number_column, 4, "", 3);
    if (r.escape) return {PageEnd::escape};
    if (r.up) continue;
    if (r.text.empty()) {
      if (last_page) continue;
      return {PageEnd::next_page};
    }
    double n = numeric_value(r.text);
    // Only whole entry numbers select; a fraction asks again.
    if (n < 1 || n > static_cast<double>(highest) || n != std::floor(n)) continue;
    blank(s, prompt_row, 1, 66);
    return {PageEnd::done, static_cast<long>(n)};
  }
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
  screen.locate(first_row, 1);
  for (long k = 1; k <= count; ++k) {
    screen.write(printed_number(static_cast<double>(k)));
    // A move to a column already passed continues on the next row.
    if (screen.col() > name_column) screen.new_line();
    screen.locate(screen.row(), name_column);
    screen.write(names[static_cast<std::size_t>(k - 1)]);
    screen.new_line();
    // A page also ends when the next entry would run into the lower rule.
    const bool page_full = screen.row() + rows_of(k + 1) - 1 > last_row;
    if (k % page_size != 0 && k != count && !page_full) continue;
    const bool last_page = k == count;
    if (mode == ListMode::list_only) {
      if (to_continue(s, prompt_row) || last_page) return std::nullopt;
      next_page(s, 40);
      continue;
    }
    Choice c = ask_number(s, k, last_page);
    if (c.end == PageEnd::escape) return std::nullopt;
    if (c.end == PageEnd::done) return c.number;
    next_page(s, 66);
  }
  return std::nullopt;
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
