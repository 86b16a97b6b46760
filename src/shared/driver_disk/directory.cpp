// The brand directory BRAND.DAT: header record, then one entry per brand.
#include <algorithm>
#include <string>

#include "shared/driver_disk/driver_disk.h"
#include "shared/number_format.h"

namespace vela::driver_disk {

namespace {

// The records a file holds, a partial last one counted.
long records_held(const RecordFile& file) { return file.record_count(); }

DirectoryHeader parse_header(const RecordFile& file) {
  std::string record = file.read(1);
  DirectoryHeader h;
  h.count_text = record.substr(0, name_width);
  h.file_number_text = record.substr(name_width, file_name_width);
  h.brand_count = bounded_count(numeric_value(h.count_text), records_held(file) - 1);
  h.last_file_number = bounded_count(numeric_value(h.file_number_text), 1L << 30);
  return h;
}

BrandEntry parse_entry(const std::string& record) {
  return {record.substr(0, name_width), record.substr(name_width, file_name_width)};
}

}  // namespace

DriverDisk::DriverDisk(FileSystem& fs, std::string location) : fs_(fs), location_(std::move(location)) {}

std::string DriverDisk::full_name(std::string_view file_name) const {
  return location_ + std::string(file_name);
}

void DriverDisk::require_directory() const { fs_.require_file(full_name(brand_file)); }

DirectoryHeader DriverDisk::read_directory_header() {
  require_directory();
  RecordFile file(fs_, full_name(brand_file), brand_record_length);
  return parse_header(file);
}

void DriverDisk::write_directory_header(std::string_view count_text, std::string_view file_number_text) {
  require_directory();
  RecordFile file(fs_, full_name(brand_file), brand_record_length);
  file.write(1, encode_directory_header(count_text, file_number_text));
}

BrandEntry DriverDisk::read_brand_entry(long k) {
  require_directory();
  RecordFile file(fs_, full_name(brand_file), brand_record_length);
  return parse_entry(file.read(k + 1));
}

void DriverDisk::write_brand_entry(long k, std::string_view name, std::string_view file_name) {
  require_directory();
  RecordFile file(fs_, full_name(brand_file), brand_record_length);
  file.write(k + 1, fill(name, name_width) + fill(file_name, file_name_width));
}

std::vector<BrandEntry> DriverDisk::read_brands() {
  require_directory();
  RecordFile file(fs_, full_name(brand_file), brand_record_length);
  DirectoryHeader h = parse_header(file);
  std::vector<BrandEntry> brands;
  brands.reserve(static_cast<std::size_t>(h.brand_count));
  for (long k = 1; k <= h.brand_count; ++k) brands.push_back(parse_entry(file.read(k + 1)));
  return brands;
}

long DriverDisk::find_brand(std::string_view name20) {
  std::string wanted = fill(name20, name_width);
  std::vector<BrandEntry> brands = read_brands();
  for (std::size_t i = 0; i < brands.size(); ++i)
    if (brands[i].brand_name == wanted) return static_cast<long>(i) + 1;
  return 0;
}

long DriverDisk::next_file_number() {
  require_directory();
  RecordFile file(fs_, full_name(brand_file), brand_record_length);
  DirectoryHeader h = parse_header(file);
  long highest = h.last_file_number;
  for (long k = 1; k <= h.brand_count; ++k) {
    std::string name = parse_entry(file.read(k + 1)).file_name();
    if (is_model_file_name(name)) highest = std::max(highest, std::stol(name.substr(4)));
  }
  return highest + 1;
}

void DriverDisk::delete_brand_entry(long k) {
  require_directory();
  RecordFile file(fs_, full_name(brand_file), brand_record_length);
  DirectoryHeader h = parse_header(file);
  long n = h.brand_count;
  require(k >= 1 && k <= n, code::bad_record_number);
  for (long r = k + 2; r <= n + 1; ++r) file.write(r - 1, file.read(r));
  file.write(1, encode_directory_header(number_text(static_cast<double>(n - 1)), h.file_number_text));
}

void DriverDisk::initialise_directory() {
  RecordFile file(fs_, full_name(brand_file), brand_record_length);
  file.write(1, encode_directory_header("0", "0"));
  const std::string blank(brand_record_length, ' ');
  for (long r = 2; r <= initial_brand_records; ++r) file.write(r, blank);
}

}  // namespace vela::driver_disk
