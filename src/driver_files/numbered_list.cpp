#include "driver_files/numbered_list.h"

#include "driver_files/screen_parts.h"
#include "driver_files/working_state.h"

namespace vela::driver_files {

namespace {

constexpr int first_row = 3;
constexpr int last_row = 21;

}  // namespace

void blank_list_area(Session& s) { blank_rows(s, first_row, last_row, 1, 25); }

std::optional<long> numbered_list(Session& s, const driver_disk::TablePages& table, int name_column,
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
  return vela::numbered_list(s, table_entries(table), layout, mode);
}

std::optional<SelectedBrand> choose_brand(Session& s) {
  driver_disk::DriverDisk disk = data_disk(s);
  const driver_disk::TablePages brands = driver_disk::TablePages::brands(disk);
  if (brands.count() == 0) {
    show_empty_message(s, no_brands_text);
    return std::nullopt;
  }
  std::optional<long> k = numbered_list(s, brands, brand_name_column, ListMode::select);
  if (!k) return std::nullopt;
  std::optional<driver_disk::BrandEntry> entry = brands.brand(*k);
  blank_list_area(s);
  if (!entry) {
    show_empty_message(s, brand_gone_text);
    return std::nullopt;
  }
  SelectedBrand brand;
  brand.number = *k;
  brand.entry = *entry;
  brand.name = entry->name();
  brand.file_name = entry->file_name();
  return brand;
}

std::optional<long> choose_model(Session& s, const SelectedBrand& brand) {
  driver_disk::DriverDisk disk = data_disk(s);
  const driver_disk::TablePages models = driver_disk::TablePages::models(disk, brand.file_name);
  if (models.count() == 0) {
    show_empty_message(s, no_models_text);
    return std::nullopt;
  }
  std::optional<long> k = numbered_list(s, models, model_name_column, ListMode::select);
  if (k) blank_list_area(s);
  return k;
}

}  // namespace vela::driver_files
