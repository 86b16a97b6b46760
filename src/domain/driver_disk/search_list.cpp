// SORTLIST.DAT and SORTLIST.INF: the result of the latest saved search.
#include "platform/text_files.h"
#include "domain/driver_disk.h"
#include "domain/number_format.h"

namespace vela::driver_disk {

namespace {
// One full line takes 47 bytes: two 20-byte names, four quotes, a comma and the line end. Anything
// under 40 bytes is read as an empty list.
constexpr std::size_t shortest_list = 40;
// More than the bytes of the longest list a search saves.
constexpr std::size_t list_read_limit = 65536;

std::string lines_of(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}
}  // namespace

// A quote would end the quoted item early and a line break would split the line, so names with
// either cannot be read back from the list.
bool listable(std::string_view stored_name) {
  // A plain loop: the search asks this of every model.
  for (char c : stored_name)
    if (c == '"' || c == '\r' || c == '\n') return false;
  return true;
}

bool listable(const SearchListEntry& entry) {
  return listable(entry.brand_name) && listable(entry.model_number);
}

std::string search_list_line(const SearchListEntry& entry) {
  return "\"" + fill(entry.brand_name, name_width) + "\",\"" + fill(entry.model_number, name_width) + "\"";
}

std::string criteria_line(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The blank after the upper bound is written even when the unit is "None" and nothing follows it.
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
  // Comes first, so that without a brand directory the call fails before either file is started.
  disk.require_directory();
  std::vector<std::string> list_lines, criteria_lines;
  // Entries that cannot be quoted are left out without an error, so the saved list may be shorter
  // than the one passed in.
  for (const SearchListEntry& entry : entries)
    if (listable(entry)) list_lines.push_back(search_list_line(entry));
  for (const std::string& text : criteria) criteria_lines.push_back(criteria_line(text));
  // Both files are written and finished before either is committed. An error in writing the second
  // therefore shows up while neither commit has run, and list and criteria stay a matching pair.
  FileReplacement list(disk.files(), disk.full_name(search_list_file));
  FileReplacement info(disk.files(), disk.full_name(search_criteria_file));
  list.write(lines_of(list_lines));
  info.write(lines_of(criteria_lines));
  list.finish();
  info.finish();
  list.commit();
  info.commit();
}

std::vector<SearchListEntry> read_search_list(DriverDisk& disk) {
  std::vector<SearchListEntry> entries;
  std::string bytes = disk.files().read_start(disk.full_name(search_list_file), list_read_limit);
  if (bytes.size() < shortest_list) return entries;
  TextReader reader(std::move(bytes));
  // Stops at the line limit even if the file holds more.
  while (!reader.eof() && entries.size() < search_list_lines) {
    SearchListEntry entry;
    entry.brand_name = fill(reader.read_item(), name_width);
    // A brand name at the very end has no model number with it and is dropped.
    if (reader.eof()) break;
    entry.model_number = fill(reader.read_item(), name_width);
    entries.push_back(entry);
  }
  return entries;
}

std::vector<std::string> read_search_criteria(DriverDisk& disk) {
  TextReader reader(disk.files(), disk.full_name(search_criteria_file));
  std::vector<std::string> texts;
  // Reads before testing for the end, so a successful call returns at least one text.
  do {
    texts.push_back(reader.read_item());
  } while (!reader.eof());
  return texts;
}

}  // namespace vela::driver_disk
