#include "driver_files/numbered_list.h"

#include "driver_files/screen_parts.h"
#include "driver_files/working_state.h"

namespace vela::driver_files {

namespace {

constexpr int first_row = 3;
constexpr int last_row = 21;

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
  const ListLayout layout{
      .page_size = 19,
      .first_row = first_row,
      .last_row = last_row,
      .area_width = 25,
      .name_column = name_column,
      .long_number_wraps = true,
      .prompt_row = 23,
      .number_prompt = "Enter DATA number or press ENTER to continue.",
      .number_column = 47,
      .prompt_width = 66,
      .page_end_line = HelpLine::to_continue,
      .page_end_width = 40,
  };
  return vela::numbered_list(s, names, layout, mode);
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
