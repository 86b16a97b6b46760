#include "driver_files/search_criteria.h"

namespace vela::driver_files {

namespace {

constexpr std::array<std::string_view, driver_disk::parameter_count> parameter_units = {
    "Hertz", "None",  "None",         "None",    "Liters",  "Square Meters", "Ohms",
    "Cubic Centimeters", "Millimeters", "Watts", "Millihenries", "Percent", "Hertz"};

constexpr std::string_view missing_data_text = "(MISSING DATA)";

}  // namespace

SearchFields search_fields(const driver_disk::NoteDescriptions& notes) {
  SearchFields fields;
  for (std::size_t i = 0; i < driver_disk::parameter_count; ++i)
    fields[i] = {std::string(driver_disk::parameter_names[i]), parameter_units[i]};
  for (std::size_t n = 0; n < driver_disk::note_count; ++n)
    fields[driver_disk::parameter_count + n] = {notes[n], ""};
  return fields;
}

std::string parameter_result_line(std::string_view brand_name, std::string_view model_number,
                                  Match match) {
  std::string line = driver_disk::fill(brand_name, driver_disk::name_width) +
                     driver_disk::fill(model_number, driver_disk::name_width);
  if (match == Match::missing) line += missing_data_text;
  return line;
}

}  // namespace vela::driver_files
