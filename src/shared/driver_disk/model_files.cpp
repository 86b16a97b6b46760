// The model files: record 1 holds the count, records 2 on the models.
#include "shared/driver_disk/driver_disk.h"

namespace vela::driver_disk {

namespace {

constexpr std::size_t record_size = static_cast<std::size_t>(model_record_length);

// The records a file of `length` bytes holds, a partial last one counted.
long records_in(std::uintmax_t length) {
  return static_cast<long>((length + record_size - 1) / record_size);
}

// The stored bytes of record r (from 1), cut where the file ends.
std::string_view stored_record(std::string_view bytes, long r) {
  std::size_t offset = static_cast<std::size_t>(r - 1) * record_size;
  if (offset >= bytes.size()) return {};
  return bytes.substr(offset, record_size);
}

long count_of(std::string_view header, long records) {
  return bounded_count(static_cast<double>(mbf_value(header.substr(std::min<std::size_t>(20, header.size())))),
                       records - 1);
}

}  // namespace

void DriverDisk::require_model_file(std::string_view file_name) const {
  check_model_file_name(file_name);
  fs_.require_file(full_name(trim_right(file_name)));
}

long DriverDisk::read_model_header(std::string_view file_name) {
  require_model_file(file_name);
  RecordFile file(fs_, full_name(trim_right(file_name)), model_record_length);
  std::uintmax_t length = file.length_bytes();
  std::string header = file.read(1).substr(0, std::min<std::uintmax_t>(length, record_size));
  return count_of(header, records_in(length));
}

void DriverDisk::write_model_header(std::string_view file_name, long model_count) {
  check_model_file_name(file_name);
  RecordFile file(fs_, full_name(trim_right(file_name)), model_record_length);
  file.write(1, encode_model_header(model_count));
}

ModelRecord DriverDisk::read_model_record(std::string_view file_name, long k) {
  require_model_file(file_name);
  RecordFile file(fs_, full_name(trim_right(file_name)), model_record_length);
  std::uintmax_t length = file.length_bytes();
  std::uintmax_t offset = static_cast<std::uintmax_t>(k) * record_size;  // record k + 1
  std::string record = file.read(k + 1);
  std::size_t real = offset >= length ? 0 : static_cast<std::size_t>(std::min<std::uintmax_t>(length - offset, record_size));
  return decode_model(std::string_view(record).substr(0, real));
}

void DriverDisk::write_model_record(std::string_view file_name, long k, const ModelRecord& record) {
  require_model_file(file_name);
  RecordFile file(fs_, full_name(trim_right(file_name)), model_record_length);
  file.write(k + 1, encode_model(record));
}

void DriverDisk::create_model_file(std::string_view file_name) {
  check_model_file_name(file_name);
  fs_.write_all(full_name(trim_right(file_name)), encode_model_header(0));
}

void DriverDisk::remove_model_file(std::string_view file_name) {
  check_model_file_name(file_name);
  fs_.remove(full_name(trim_right(file_name)));
}

long DriverDisk::find_model(std::string_view file_name, std::string_view number20) {
  std::string wanted = fill(number20, name_width);
  ModelFile models(*this, file_name);
  for (long k = 1; k <= models.count(); ++k)
    if (models.model_number(k) == wanted) return k;
  return 0;
}

void DriverDisk::append_model(std::string_view file_name, const ModelRecord& record) {
  require_model_file(file_name);
  RecordFile file(fs_, full_name(trim_right(file_name)), model_record_length);
  std::uintmax_t length = file.length_bytes();
  long n = count_of(file.read(1).substr(0, std::min<std::uintmax_t>(length, record_size)), records_in(length));
  file.write(n + 2, encode_model(record));
  file.write(1, encode_model_header(n + 1));
}

void DriverDisk::delete_model(std::string_view file_name, long k) {
  require_model_file(file_name);
  RecordFile file(fs_, full_name(trim_right(file_name)), model_record_length);
  std::uintmax_t length = file.length_bytes();
  long n = count_of(file.read(1).substr(0, std::min<std::uintmax_t>(length, record_size)), records_in(length));
  require(k >= 1 && k <= n, code::bad_record_number);
  for (long r = k + 2; r <= n + 1; ++r) file.write(r - 1, file.read(r));
  file.write(1, encode_model_header(n - 1));
}

ModelFile::ModelFile(DriverDisk& disk, std::string_view file_name) {
  disk.require_model_file(file_name);
  bytes_ = disk.files().read_all(disk.full_name(trim_right(file_name)));
  count_ = count_of(stored_record(bytes_, 1), records_in(bytes_.size()));
}

ModelRecord ModelFile::record(long k) const {
  require(k >= 1 && k <= count_, code::bad_record_number);
  return decode_model(stored_record(bytes_, k + 1));
}

std::string ModelFile::model_number(long k) const {
  require(k >= 1 && k <= count_, code::bad_record_number);
  return fill(stored_record(bytes_, k + 1), name_width);
}

float ModelFile::value(long k, Field f) const {
  require(k >= 1 && k <= count_, code::bad_record_number);
  std::string_view r = stored_record(bytes_, k + 1);
  std::size_t offset = static_cast<std::size_t>(field_offset(f));
  if (r.size() < offset + 4) return 0.0f;
  return mbf_value(r.substr(offset, 4));
}

}  // namespace vela::driver_disk
