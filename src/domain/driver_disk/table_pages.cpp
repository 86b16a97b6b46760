// The directory and the model files read a page at a time for the lists.
#include <algorithm>

#include "domain/driver_disk.h"
#include "stored_records.h"

namespace vela::driver_disk {

// The count is taken once here and the file closed again; later reads open it anew and never go
// past this count, even if the file has grown.
TablePages::TablePages(DriverDisk& disk, std::string file_name, bool models)
    : disk_(&disk), file_name_(std::move(file_name)), models_(models) {
  RecordFile file = open();
  count_ = count_of(file);
}

TablePages TablePages::brands(DriverDisk& disk) { return TablePages(disk, std::string(brand_file), false); }

TablePages TablePages::models(DriverDisk& disk, std::string_view file_name) {
  check_model_file_name(file_name);
  return TablePages(disk, trim_right(file_name), true);
}

// Each call opens the file under a shared lock that lasts as long as the returned RecordFile, so a
// store can run between two pages.
RecordFile TablePages::open() const {
  return models_ ? disk_->open_models(file_name_, LockMode::shared) : disk_->open_directory(LockMode::shared);
}

long TablePages::count_of(const RecordFile& file) const {
  return models_ ? detail::count_of(file) : detail::parse_header(file).brand_count;
}

std::string TablePages::read(long first, long n) const {
  if (first < 1 || n < 1 || first > count_) return {};
  RecordFile file = open();
  const long now = count_of(file);
  // The page ends at the request, the count at construction or the count now, whichever is lowest.
  // With count_ 10, 8 models now and a request for 5 from 7, records 7 and 8 are read.
  const long last = std::min({first + n - 1, count_, now});
  if (last < first) return {};
  const std::size_t length = static_cast<std::size_t>(file.record_length());
  // Stored record 1 is the header, so item `first` is record first + 1.
  std::string bytes = file.read_stored(first + 1, last - first + 1);
  // Bytes the file does not hold read as single reads read them.
  static const std::string blank_entry(static_cast<std::size_t>(brand_record_length), ' ');
  const std::string& padding = models_ ? model_padding() : blank_entry;
  const std::size_t wanted = static_cast<std::size_t>(last - first + 1) * length;
  // The index modulo the record length picks the padding byte of the same column, so a record cut
  // short is completed, not shifted.
  for (std::size_t i = bytes.size(); i < wanted; ++i) bytes.push_back(padding[i % length]);
  return bytes;
}

std::vector<std::string> TablePages::names(long first, long n) const {
  const std::string bytes = read(first, n);
  const std::size_t length = static_cast<std::size_t>(models_ ? model_record_length : brand_record_length);
  std::vector<std::string> out;
  out.reserve(bytes.size() / length);
  for (std::size_t offset = 0; offset < bytes.size(); offset += length) out.push_back(bytes.substr(offset, name_width));
  return out;
}

std::optional<BrandEntry> TablePages::brand(long k) const {
  require(!models_, code::illegal_function_call);
  const std::string bytes = read(k, 1);
  // An empty page means k is below 1 or past the end, which gives nullopt and no error.
  if (bytes.empty()) return std::nullopt;
  return BrandEntry{bytes.substr(0, name_width), bytes.substr(name_width, file_name_width)};
}

std::optional<ModelRecord> TablePages::model(long k) const {
  require(models_, code::illegal_function_call);
  const std::string bytes = read(k, 1);
  if (bytes.empty()) return std::nullopt;
  return decode_model(bytes);
}

}  // namespace vela::driver_disk
