// The brand directory BRAND.DAT: header record, then one entry per brand.
#include <algorithm>
#include <string>

#include "domain/driver_disk.h"
#include "domain/number_format.h"
#include "find_stored.h"
#include "stored_records.h"

namespace vela::driver_disk {

// The stored count is held to what the file can contain: a header that claims 50 brands in a file
// of 31 records yields 30, because record 1 is the header itself.
DirectoryHeader detail::parse_header(const RecordFile& file) {
  std::string record = file.read(1);
  DirectoryHeader h;
  h.count_text = record.substr(0, name_width);
  h.file_number_text = record.substr(name_width, file_name_width);
  h.brand_count = bounded_count(numeric_value(h.count_text), file.record_count() - 1);
  // Throws before a caller loops over the count or reserves memory for it.
  require_countable(h.brand_count, brand_record_length);
  // The limit of 2^30 leaves room for next_number to add one even where long has 32 bits.
  h.last_file_number = bounded_count(numeric_value(h.file_number_text), 1L << 30);
  return h;
}

// Both fields keep their trailing blanks, so they compare equal only to text that fill has padded
// to the same width.
BrandEntry detail::parse_entry(const std::string& record) {
  return {record.substr(0, name_width), record.substr(name_width, file_name_width)};
}

namespace {

using detail::parse_entry;
using detail::parse_header;

// The entry (1 up) among the first n whose name, or whose model file name,
// equals `wanted` byte for byte; 0 when none does.
long find_entry(const RecordFile& file, long n, const std::string& wanted, bool by_file_name) {
  // Entry 1 is record 2, after the header. The scan compares as many bytes as `wanted` has, so
  // callers must pad it to the full width of the field they search.
  return find_stored(file, 2, n, by_file_name ? name_width : 0, wanted);
}

// One above the header's last file number and every FILE number in use.
long next_number(const RecordFile& file, const DirectoryHeader& h) {
  // Starting from the header's number keeps the number of a deleted brand from being given out
  // again. With 7 in the header and entries FILE3 and FILE9, the result is 10.
  long highest = h.last_file_number;
  for (long k = 1; k <= h.brand_count; ++k) {
    std::string name = parse_entry(file.read(k + 1)).file_name();
    // Names of another form are passed over. The check also protects stol, which then gets one to
    // four digits.
    if (is_model_file_name(name)) highest = std::max(highest, std::stol(name.substr(4)));
  }
  return highest + 1;
}

// Entry k of n removed: later entries one place down, the count lowered.
void remove_entry(RecordFile& file, const DirectoryHeader& h, long k) {
  long n = h.brand_count;
  require(k >= 1 && k <= n, code::bad_record_number);
  // Entry k is record k + 1, so removing entry 2 of 4 copies record 4 to 3, then 5 to 4. The order
  // must be ascending, or a record would be overwritten before it is moved. The last record keeps
  // its old bytes.
  for (long r = k + 2; r <= n + 1; ++r) file.write(r - 1, file.read(r));
  // The lowered count hides the leftover last record. The file number text is carried over
  // unchanged, so that deleting a brand does not free its number.
  file.write(1, encode_directory_header(number_text(static_cast<double>(n - 1)), h.file_number_text));
}

}  // namespace

DriverDisk::DriverDisk(FileSystem& fs, std::string location) : fs_(fs), location_(std::move(location)) {}

// The two parts are joined without a separator, so a location that names a folder must already end
// in one.
std::string DriverDisk::full_name(std::string_view file_name) const {
  return location_ + std::string(file_name);
}

void DriverDisk::require_directory() const { fs_.require_file(full_name(brand_file)); }

// Pending work is settled before the file is opened here, because settle takes its own exclusive
// lock on the same file and lets it go on return. Calling this while already holding the directory
// could therefore block.
RecordFile DriverDisk::open_directory(LockMode lock) {
  require_directory();
  settle(lock);
  return RecordFile(fs_, full_name(brand_file), brand_record_length, lock, {}, Missing::fail);
}

DirectoryHeader DriverDisk::read_directory_header() {
  return parse_header(open_directory(LockMode::shared));
}

void DriverDisk::write_directory_header(std::string_view count_text, std::string_view file_number_text) {
  open_directory(LockMode::exclusive).write(1, encode_directory_header(count_text, file_number_text));
}

BrandEntry DriverDisk::read_brand_entry(long k) {
  return parse_entry(open_directory(LockMode::shared).read(k + 1));
}

void DriverDisk::write_brand_entry(long k, std::string_view name, std::string_view file_name) {
  open_directory(LockMode::exclusive).write(k + 1, fill(name, name_width) + fill(file_name, file_name_width));
}

std::vector<BrandEntry> DriverDisk::read_brands() {
  RecordFile file = open_directory(LockMode::shared);
  DirectoryHeader h = parse_header(file);
  // One read fetches all counted entries, starting after the header. It can return fewer bytes
  // than asked for when the file ends inside a record.
  std::string stored = file.read_stored(2, h.brand_count);
  std::vector<BrandEntry> brands;
  brands.reserve(static_cast<std::size_t>(h.brand_count));
  for (long k = 1; k <= h.brand_count; ++k) {
    std::size_t offset = static_cast<std::size_t>(k - 1) * brand_record_length;
    // Bytes missing at the end become blanks, so the list has exactly as many entries as the count
    // and list position k - 1 matches entry k.
    std::string record = offset < stored.size() ? stored.substr(offset, brand_record_length) : std::string();
    brands.push_back(parse_entry(fill(record, brand_record_length)));
  }
  return brands;
}

long DriverDisk::find_brand(std::string_view name20) {
  RecordFile file = open_directory(LockMode::shared);
  return find_entry(file, parse_header(file).brand_count, fill(name20, name_width), false);
}

// The number is not reserved, since the lock ends with this call. add_brand works out its own
// under the exclusive lock.
long DriverDisk::next_file_number() {
  RecordFile file = open_directory(LockMode::shared);
  return next_number(file, parse_header(file));
}

void DriverDisk::delete_brand_entry(long k) {
  RecordFile file = open_directory(LockMode::exclusive);
  remove_entry(file, parse_header(file), k);
}

// One exclusive lock spans the duplicate test, the choice of number and the writes, so two
// programs cannot take the same name or file number.
NewBrand DriverDisk::add_brand(std::string_view name20) {
  RecordFile file = open_directory(LockMode::exclusive);
  DirectoryHeader h = parse_header(file);
  std::string name = fill(name20, name_width);
  if (find_entry(file, h.brand_count, name, false) != 0) return {Change::duplicate, {}};
  long file_number = next_number(file, h);
  // A number above 9999 throws here, before anything has been written.
  NewBrand added{Change::done, model_file_name_for(file_number)};
  // The model file first: an entry never names a file that is not there.
  create_model_file(added.file_name);
  // With 3 brands the new entry goes to record 5, and only then does the header count 4. If the
  // work stops in between, the entry stays uncounted and readers do not see it.
  file.write(h.brand_count + 2, name + fill(added.file_name, file_name_width));
  file.write(1, encode_directory_header(number_text(static_cast<double>(h.brand_count + 1)),
                                        std::to_string(file_number)));
  return added;
}

// The brand is identified by its model file name, which stays the same when other entries are
// removed and positions shift.
Change DriverDisk::rename_brand(std::string_view model_file_name, std::string_view name20) {
  RecordFile file = open_directory(LockMode::exclusive);
  DirectoryHeader h = parse_header(file);
  std::string file_name = fill(model_file_name, file_name_width);
  long k = find_entry(file, h.brand_count, file_name, true);
  if (k == 0) return Change::gone;
  std::string name = fill(name20, name_width);
  // The entry being renamed is searched too, so giving a brand the name it already has also
  // returns duplicate.
  if (find_entry(file, h.brand_count, name, false) != 0) return Change::duplicate;
  file.write(k + 1, name + file_name);
  return Change::done;
}

Change DriverDisk::delete_brand(std::string_view model_file_name) {
  RecordFile file = open_directory(LockMode::exclusive);
  DirectoryHeader h = parse_header(file);
  long k = find_entry(file, h.brand_count, fill(model_file_name, file_name_width), true);
  if (k == 0) return Change::gone;
  // The entry goes before its file, the reverse of add_brand. A stop between the two steps leaves
  // an unnamed file, not an entry without a file.
  remove_entry(file, h, k);
  // Still under the directory's lock, which a store's removal of files no
  // entry names waits for.
  remove_model_file(model_file_name);
  return Change::done;
}

std::filesystem::path DriverDisk::folder() const { return fs_.resolve(full_name(brand_file)).parent_path(); }

void DriverDisk::settle(LockMode lock) {
  try {
    std::filesystem::path dir = folder();
    // The usual case ends here without taking a lock.
    if (!NewFileWriter::pending(dir)) return;
    // The folder lock is taken before the directory lock. Code that needs both should keep this
    // order, or two programs could wait for each other.
    FolderLock one_store(fs_, FolderLock::HostFolder{dir}, LockMode::exclusive);
    RecordFile directory(fs_, full_name(brand_file), brand_record_length, LockMode::exclusive, {}, Missing::fail);
    NewFileWriter::finish_pending(fs_, dir);
  } catch (const Error&) {
    // A reader reads the disk as it stands; a change must not go on.
    if (lock == LockMode::exclusive) throw;
  }
}

std::optional<ChosenBrand> DriverDisk::choose(const BrandEntry& entry) {
  RecordFile file = open_directory(LockMode::shared);
  DirectoryHeader h = parse_header(file);
  long k = find_entry(file, h.brand_count, fill(entry.model_file_name, file_name_width), true);
  // The file name alone is not enough: the brand may have been renamed since the entry was read.
  // Both fields must still match, else the choice is void.
  if (k == 0 || parse_entry(file.read(k + 1)).brand_name != fill(entry.brand_name, name_width)) return std::nullopt;
  std::string file_name = entry.file_name();
  check_model_file_name(file_name);
  // The file is opened while the directory is still locked, so delete_brand cannot remove it
  // between the check and this line. change_chosen later compares the identity kept with the
  // choice.
  auto held = std::make_shared<const HeldFile>(fs_, full_name(file_name));
  return ChosenBrand(fill(entry.brand_name, name_width), file_name, std::move(held));
}

// The count of 0 makes the blank records invisible to readers. They give the file its starting
// size, and add_brand overwrites them one by one. Run on an existing directory, this drops its
// brands.
void DriverDisk::initialise_directory() {
  RecordFile file(fs_, full_name(brand_file), brand_record_length, LockMode::exclusive);
  file.write(1, encode_directory_header("0", "0"));
  const std::string blank(brand_record_length, ' ');
  for (long r = 2; r <= initial_brand_records; ++r) file.write(r, blank);
}

}  // namespace vela::driver_disk
