// The model files: record 1 holds the count, records 2 on the models.
#include "domain/driver_disk.h"
#include "find_stored.h"
#include "stored_records.h"

namespace vela::driver_disk {

// The count is a four-byte MBF single right after the 20 name bytes of record 1. A header too
// short to hold it counts as 0. A stored 12 in a file of 9 records gives 8, and an empty file
// gives 0 because bounded_count turns a negative limit into 0.
long detail::count_of(const RecordFile& file) {
  std::string header = file.read_stored(1, 1);
  float stored = header.size() >= 24 ? mbf_value(std::string_view(header).substr(20, 4)) : 0.0f;
  long count = bounded_count(static_cast<double>(stored), file.record_count() - 1);
  require_countable(count, model_record_length);
  return count;
}

namespace {

constexpr std::size_t record_size = static_cast<std::size_t>(model_record_length);

// The stored bytes of record r (from 1), cut where the file ends.
std::string_view stored_record(std::string_view bytes, long r) {
  // With records of 154 bytes, record 3 starts at byte 308. The result is a view into `bytes`, so
  // it must not outlive them.
  std::size_t offset = static_cast<std::size_t>(r - 1) * record_size;
  if (offset >= bytes.size()) return {};
  return bytes.substr(offset, record_size);
}

using detail::count_of;

// Where the model the user chose as model k of n stands now: k while it
// still holds the number it held then, else wherever that number is; 0
// when it is gone.
long locate(const RecordFile& file, long n, long k, std::string_view stored_number) {
  std::string number = fill(stored_number, name_width);
  // Position k is tried first, which saves a scan and picks the right record if a number occurs
  // twice. After another user deletes model 2, the model chosen as 5 is found by the scan at 4.
  if (k >= 1 && k <= n && fill(file.read(k + 1).substr(0, name_width), name_width) == number) return k;
  return find_stored(file, 2, n, 0, number);
}

// The caller must hold the exclusive lock and pass the count read under it, since both the
// shifting and the new header rely on n.
void remove_record(RecordFile& file, long n, long k) {
  require(k >= 1 && k <= n, code::bad_record_number);
  // Ascending order again reads each record before it is overwritten. Removing model 1 of 3 copies
  // record 3 to 2 and 4 to 3, and old record 4 stays behind, beyond the new count.
  for (long r = k + 2; r <= n + 1; ++r) file.write(r - 1, file.read(r));
  file.write(1, encode_model_header(n - 1));
}

// The changes of the model screens to an open, locked model file.
Change append_to(RecordFile& file, const ModelRecord& record) {
  long n = count_of(file);
  // The number is padded first because stored numbers are compared at full width.
  if (find_stored(file, 2, n, 0, fill(record.model_number, name_width)) != 0) return Change::duplicate;
  // The record is written before the count that makes it visible, so an interrupted append leaves
  // the old list intact.
  file.write(n + 2, encode_model(record));
  file.write(1, encode_model_header(n + 1));
  return Change::done;
}

Change update_in(RecordFile& file, long k, std::string_view stored_number, const ModelRecord& record) {
  long n = count_of(file);
  long at = locate(file, n, k, stored_number);
  if (at == 0) return Change::gone;
  // The model's own position is skipped, so saving it with an unchanged number is not a duplicate.
  // The test comes before the write, so a refused change leaves the file as it was.
  if (find_stored(file, 2, n, 0, fill(record.model_number, name_width), at) != 0) return Change::duplicate;
  file.write(at + 1, encode_model(record));
  return Change::done;
}

Change delete_from(RecordFile& file, long k, std::string_view stored_number) {
  long n = count_of(file);
  long at = locate(file, n, k, stored_number);
  if (at == 0) return Change::gone;
  remove_record(file, n, at);
  return Change::done;
}

}  // namespace

// Names from the directory come padded with blanks, which are trimmed to get the real file name.
// The file must exist already, as create_model_file is the step that makes one.
RecordFile DriverDisk::open_models(std::string_view file_name, LockMode lock) {
  require_model_file(file_name);
  return RecordFile(fs_, full_name(trim_right(file_name)), model_record_length, lock, model_padding(),
                    Missing::fail);
}

void DriverDisk::require_model_file(std::string_view file_name) const {
  // The name is checked before it becomes part of a path, so only FILE followed by digits gets as
  // far as the file system.
  check_model_file_name(file_name);
  fs_.require_file(full_name(trim_right(file_name)));
}

long DriverDisk::read_model_header(std::string_view file_name) {
  return count_of(open_models(file_name, LockMode::shared));
}

void DriverDisk::write_model_header(std::string_view file_name, long model_count) {
  check_model_file_name(file_name);
  RecordFile file(fs_, full_name(trim_right(file_name)), model_record_length, LockMode::exclusive,
                  model_padding(), Missing::fail);
  file.write(1, encode_model_header(model_count));
}

// The position is not compared with the count here, so the caller must know that k is a counted
// model. ModelFile::record makes that check itself.
ModelRecord DriverDisk::read_model_record(std::string_view file_name, long k) {
  return decode_model(open_models(file_name, LockMode::shared).read(k + 1));
}

void DriverDisk::write_model_record(std::string_view file_name, long k, const ModelRecord& record) {
  open_models(file_name, LockMode::exclusive).write(k + 1, encode_model(record));
}

void DriverDisk::create_model_file(std::string_view file_name) {
  check_model_file_name(file_name);
  // A new model file is the header record alone with a count of 0. The first model appended
  // becomes record 2.
  fs_.write_all(full_name(trim_right(file_name)), encode_model_header(0));
}

void DriverDisk::remove_model_file(std::string_view file_name) {
  check_model_file_name(file_name);
  fs_.remove(full_name(trim_right(file_name)));
}

long DriverDisk::find_model(std::string_view file_name, std::string_view number20) {
  RecordFile file = open_models(file_name, LockMode::shared);
  return find_stored(file, 2, count_of(file), 0, fill(number20, name_width));
}

Change DriverDisk::append_model(std::string_view file_name, const ModelRecord& record) {
  RecordFile file = open_models(file_name, LockMode::exclusive);
  return append_to(file, record);
}

// This form takes k as the current position. The overload with a stored number first finds where
// the model has moved to, which suits a choice made before the lock was taken.
void DriverDisk::delete_model(std::string_view file_name, long k) {
  RecordFile file = open_models(file_name, LockMode::exclusive);
  remove_record(file, count_of(file), k);
}

Change DriverDisk::update_model(std::string_view file_name, long k, std::string_view stored_number,
                                const ModelRecord& record) {
  RecordFile file = open_models(file_name, LockMode::exclusive);
  return update_in(file, k, stored_number, record);
}

Change DriverDisk::delete_model(std::string_view file_name, long k, std::string_view stored_number) {
  RecordFile file = open_models(file_name, LockMode::exclusive);
  return delete_from(file, k, stored_number);
}

// Runs a change on a brand picked earlier, after proving that it is still the same brand. Locks
// are taken in the order directory, then model file, as add_brand and delete_brand also reach the
// directory first. When a test fails, the change is not run and brand_gone is returned.
template <class ChangeFn>
Change DriverDisk::change_chosen(const ChosenBrand& brand, ChangeFn&& change) {
  // The directory stays locked for reading, so that no brand changes
  // until the model file is written.
  RecordFile directory = open_directory(LockMode::shared);
  DirectoryHeader h = detail::parse_header(directory);
  long k = find_stored(directory, 2, h.brand_count, name_width, fill(brand.file_name(), file_name_width));
  // Both the file name and the brand name must still stand together in one entry, so a renamed
  // brand counts as gone.
  if (k == 0 || directory.read(k + 1).substr(0, name_width) != brand.brand_name()) return Change::brand_gone;
  require_model_file(brand.file_name());
  RecordFile file(fs_, full_name(brand.file_name()), model_record_length, LockMode::exclusive, model_padding(),
                  Missing::fail);
  // A file of the same name may have been put in place of the chosen one. The identity tells them
  // apart where the name cannot.
  if (file.identity() != brand.identity()) return Change::brand_gone;
  return change(file);
}

Change DriverDisk::append_model(const ChosenBrand& brand, const ModelRecord& record) {
  return change_chosen(brand, [&](RecordFile& file) { return append_to(file, record); });
}

Change DriverDisk::update_model(const ChosenBrand& brand, long k, std::string_view stored_number,
                                const ModelRecord& record) {
  return change_chosen(brand, [&](RecordFile& file) { return update_in(file, k, stored_number, record); });
}

Change DriverDisk::delete_model(const ChosenBrand& brand, long k, std::string_view stored_number) {
  return change_chosen(brand, [&](RecordFile& file) { return delete_from(file, k, stored_number); });
}

// Takes a snapshot under a shared lock that ends with the constructor. Later reads come from
// bytes_ and do not see changes made to the file afterwards.
ModelFile::ModelFile(DriverDisk& disk, std::string_view file_name, bool whole) {
  disk.require_model_file(file_name);
  RecordFile file(disk.files(), disk.full_name(trim_right(file_name)), model_record_length, LockMode::shared,
                  model_padding(), Missing::fail);
  count_ = count_of(file);
  // The extra record is the header, so model k is record k + 1 in the snapshot. With `whole`,
  // records beyond the count are read as well, though the accessors still refuse positions above
  // count_.
  bytes_ = file.read_stored(1, whole ? file.record_count() : count_ + 1);
  identity_ = file.identity();
}

ModelRecord ModelFile::record(long k) const {
  require(k >= 1 && k <= count_, code::bad_record_number);
  return decode_model(stored_record(bytes_, k + 1));
}

std::string ModelFile::model_number(long k) const { return fill(stored_number(k), name_width); }

// Returns a view that is valid only as long as this object's bytes. It can be shorter than the
// field when the file ends early; model_number pads it and returns a copy.
std::string_view ModelFile::stored_number(long k) const {
  require(k >= 1 && k <= count_, code::bad_record_number);
  return stored_record(bytes_, k + 1).substr(0, name_width);
}

std::string_view ModelFile::stored(long k) const {
  require(k >= 1 && k <= count_, code::bad_record_number);
  return stored_record(bytes_, k + 1);
}

float ModelFile::value(long k, Field f) const {
  require(k >= 1 && k <= count_, code::bad_record_number);
  std::string_view r = stored_record(bytes_, k + 1);
  std::size_t offset = static_cast<std::size_t>(field_offset(f));
  // Decodes one field without building a whole record. A field cut off by the end of the file
  // gives 0, which agrees with decode_model: there the missing exponent byte is zero.
  if (r.size() < offset + 4) return 0.0f;
  return mbf_value(r.substr(offset, 4));
}

}  // namespace vela::driver_disk
