// SORTLIST.DAT and SORTLIST.INF: the result of the latest saved search.
#include "platform/text_files.h"
#include "shared/driver_disk/driver_disk.h"
#include "shared/number_format.h"

namespace vela::driver_disk {

namespace {
constexpr std::size_t shortest_list = 40;
}

std::string search_list_line(const SearchListEntry& entry) {
  return "\"" + fill(entry.brand_name, name_width) + "\",\"" + fill(entry.model_number, name_width) + "\"";
}

std::string criteria_line(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string parameter_criterion(std::string_view name, double lower, double upper,
                                std::string_view unit) {
  std::string line = std::string(name) + " from " + number_text(lower) + " to " + number_text(upper) + " ";
  if (unit != "None") line += unit;
  return line;
}

std::vector<std::string> box_criteria(double box_volume, double cut_off,
                                      std::string_view alignment_text, double variance) {
  return {
      "Enclosure volume (Vb) = " + number_text(box_volume) + " liters",
      "Low frequency cut-off (F3) = " + number_text(cut_off) + " hertz",
      "System alignment = " + std::string(alignment_text),
      "Parameter variance = " + number_text(variance) + " percent",
  };
}

void save_search_list(DriverDisk& disk, const std::vector<SearchListEntry>& entries,
                      const std::vector<std::string>& criteria) {
  disk.require_directory();
  TextWriter list(disk.files(), disk.full_name(search_list_file));
  for (const SearchListEntry& entry : entries) list.write_line(search_list_line(entry));
  list.close();
  TextWriter info(disk.files(), disk.full_name(search_criteria_file));
  for (const std::string& text : criteria) info.write_line(criteria_line(text));
  info.close();
}

std::vector<SearchListEntry> read_search_list(DriverDisk& disk) {
  std::string name = disk.full_name(search_list_file);
  std::vector<SearchListEntry> entries;
  if (disk.files().read_all(name).size() < shortest_list) return entries;
  TextReader reader(disk.files(), name);
  while (!reader.eof()) {
    SearchListEntry entry;
    entry.brand_name = fill(reader.read_item(), name_width);
    if (reader.eof()) break;
    entry.model_number = fill(reader.read_item(), name_width);
    entries.push_back(entry);
  }
  return entries;
}

std::vector<std::string> read_search_criteria(DriverDisk& disk) {
  TextReader reader(disk.files(), disk.full_name(search_criteria_file));
  std::vector<std::string> texts;
  do {
    texts.push_back(reader.read_item());
  } while (!reader.eof());
  return texts;
}

}  // namespace vela::driver_disk
