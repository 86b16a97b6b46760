// Many models stored as one change: the import's way onto the disk.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "domain/driver_disk.h"
#include "domain/number_format.h"
#include "domain/number_index.h"
#include "platform/dos_names.h"
#include "stored_records.h"

namespace vela::driver_disk {

namespace {

namespace fs = std::filesystem;
using detail::parse_entry;
using detail::parse_header;

constexpr std::size_t record_size = static_cast<std::size_t>(model_record_length);
constexpr std::size_t entry_size = static_cast<std::size_t>(brand_record_length);

// The number follows the four-character prefix, and std::stol stops at the first character after
// the digits. Other names give 0, which cannot raise a maximum of file numbers and, with `highest`
// at 0 or more, is not taken for a leftover.
long file_number_of(const std::string& name) { return is_model_file_name(name) ? std::stol(name.substr(4)) : 0; }

// Model files that no entry names with numbers above `highest`: what a
// store killed after its new model files were in place and before the
// directory named them left. Files the directory might still be meant to
// name (numbers it has handed out) are left alone.
void remove_unnamed_model_files(const fs::path& folder, long highest) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  std::vector<std::string> unnamed;
  while (const dirent* e = ::readdir(d)) {
    // Upper case serves the test only. The name is kept as the host spells it, since unlink on a
    // case-sensitive file system needs that spelling.
    std::string name = dos::upper(e->d_name);
    if (file_number_of(name) > highest) unnamed.emplace_back(e->d_name);
  }
  ::closedir(d);
  // Removal waits until the listing is closed, so the folder does not change while readdir walks
  // it.
  for (const std::string& name : unnamed) {
    struct stat st{};
    // lstat does not follow a symbolic link, so a link or a folder with a fitting name stays.
    if (::lstat((folder / name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink((folder / name).c_str());
  }
}

// Model-file bytes made at least `size` long with what missing bytes read as.
void pad_models(std::string& bytes, std::size_t size) {
  const std::string& padding = model_padding();
  while (bytes.size() < size) {
    // Padding is taken from the column where the bytes stop: a file ending 10 bytes into a record
    // gets the padding from its byte 10 on. The first round completes that record, later ones add
    // whole records or the part still wanted.
    std::size_t offset = bytes.size() % record_size;
    bytes.append(padding, offset, std::min(record_size - offset, size - bytes.size()));
  }
}

// Record k (from 0) of a model file's bytes becomes `record`.
void put_record(std::string& bytes, long k, std::string_view record) {
  const std::size_t at = static_cast<std::size_t>(k) * record_size;
  // A record past the end is appended after padding up to its start. One that begins inside the
  // bytes may be cut short, so it is filled to full length before being replaced.
  if (at >= bytes.size()) {
    pad_models(bytes, at);
    bytes.append(record);
  } else {
    pad_models(bytes, at + record_size);
    bytes.replace(at, record_size, record);
  }
}

// Whether an open file holds exactly `bytes`, read a few hundred records
// at a time.
bool holds(const RecordFile& file, std::string_view bytes) {
  // Equal lengths are settled first, which also keeps the offsets below within `bytes`. Records
  // count from 1, so the second piece starts at record 401, byte 400 * record_size.
  if (file.length_bytes() != bytes.size()) return false;
  constexpr long per_read = 400;
  const long records = file.record_count();
  for (long first = 1; first <= records; first += per_read) {
    const std::string piece = file.read_stored(first, std::min(per_read, records - first + 1));
    if (bytes.substr(static_cast<std::size_t>(first - 1) * record_size, piece.size()) != piece) return false;
  }
  return true;
}

// For each brand, whether its model file (open in `files`) still holds the
// bytes its new file was made from: a few files compared at once.
std::vector<bool> still_holding(const std::vector<BrandAdditions>& brands, const std::deque<RecordFile>& files) {
  // One char for each brand, as threads write neighbouring elements at the same time; the packed
  // bits of a vector<bool> would make that a data race.
  std::vector<char> holding(brands.size(), 0);
  std::vector<std::exception_ptr> failures(brands.size());
  std::atomic<std::size_t> next{0};
  auto compare_some = [&] {
    // The atomic increment hands each index to one thread, so no two threads touch the same file
    // or result slot.
    for (std::size_t i; (i = next++) < brands.size();) {
      const BrandAdditions& a = brands[i];
      try {
        // A brand without a ready file or without the bytes to compare counts as not holding,
        // which makes the store build its file afresh.
        holding[i] = a.model_file && a.checked_bytes && holds(files[i], *a.checked_bytes);
      } catch (...) {
        // An exception leaving a thread's function would end the program, so it is kept here and
        // rethrown by the caller.
        failures[i] = std::current_exception();
      }
    }
  };
  {
    std::vector<std::jthread> others;
    // The calling thread takes part too, so counting starts at 1: 3 brands start 2 threads, 20
    // start 7. The end of the block joins them before results and failures are read.
    for (std::size_t t = 1; t < std::min<std::size_t>(8, brands.size()); ++t) others.emplace_back(compare_some);
    compare_some();
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return std::vector<bool>(holding.begin(), holding.end());
}

}  // namespace

std::string with_models(std::string bytes, const BrandAdditions& a, StoreOutcome& out) {
  return with_models(std::move(bytes), a.brand.brand_name(), a.added, a.replacing, out);
}

// Works on a copy of a model file in memory: replacements first, then additions, then the header
// with the final count. Models that no longer fit are reported in out.held and the rest still go
// in.
std::string with_models(std::string bytes, std::string_view brand_name, const StoredModels& added,
                        const StoredModels& replacing, StoreOutcome& out) {
  long n = 0;
  {
    // The count as the file's reader takes it: bounded by the records held.
    const long held_records = static_cast<long>((bytes.size() + record_size - 1) / record_size);
    // The header keeps the count as a four-byte single at offset 20; bytes too short to hold it
    // count as no models.
    float stored = bytes.size() >= 24 ? mbf_value(std::string_view(bytes).substr(20, 4)) : 0.0f;
    n = bounded_count(static_cast<double>(stored), std::max(0L, held_records - 1));
    require_countable(n, model_record_length);
  }
  // Every counted record is made whole, so number_at can take a name from each and a replacement
  // does not lengthen the string.
  pad_models(bytes, static_cast<std::size_t>(n + 1) * record_size);
  // Room for every new record at once.
  bytes.reserve(std::max(bytes.size(), static_cast<std::size_t>(n + 1) * record_size + added.size_bytes()));
  NumberIndex held(static_cast<std::size_t>(n) + added.count());  // number -> k
  // The result is a view into `bytes`, valid only while the buffer stays where it is; the reserve
  // above is there to keep appends from moving it.
  auto number_at = [&](long k) { return std::string_view(bytes).substr(static_cast<std::size_t>(k) * record_size, name_width); };
  for (long k = 1; k <= n; ++k) held.emplace(number_at(k), k);
  // This runs before anything is added, so a replacement can match only a model the file already
  // held. It keeps its position k, and the count stays as it was.
  for (std::size_t i = 0; i < replacing.count(); ++i) {
    const long k = held.find(replacing.number(i));
    if (k < 0) {
      out.held.push_back(
          {StoreOutcome::Held::removed_meanwhile, std::string(brand_name), std::string(replacing.number(i))});
      continue;
    }
    put_record(bytes, k, replacing.record(i));
    ++out.replaced;
  }
  for (std::size_t i = 0; i < added.count(); ++i) {
    // Since each added number joins the index, a number repeated within `added` is held back the
    // second time as well.
    if (held.contains(added.number(i))) {
      out.held.push_back({StoreOutcome::Held::added_meanwhile, std::string(brand_name), std::string(added.number(i))});
      continue;
    }
    // The new record goes right after the last counted one: with n at 3 it becomes record 4,
    // overwriting whatever lay there beyond the count.
    put_record(bytes, ++n, added.record(i));
    held.emplace(number_at(n), n);
    ++out.added;
  }
  bytes.replace(0, record_size, encode_model_header(n));
  return bytes;
}

// Locks and checks everything first, then prepares new files, and changes the disk's own files for
// this import only in put_in_place at the end. A return with gone_brand set comes before that, so
// none of the import is stored.
StoreOutcome DriverDisk::store(const std::vector<BrandAdditions>& existing, const std::vector<BrandToAdd>& new_brands,
                               NewFileWriter& files) {
  StoreOutcome out;
  require_directory();
  const fs::path dir = folder();
  require(files.folder() == dir, code::path_not_found);
  FolderLock one_store(fs_, FolderLock::HostFolder{dir}, LockMode::exclusive);
  {
    // What a store killed after its journal was on the disk left undone.
    RecordFile settling(fs_, full_name(brand_file), brand_record_length, LockMode::exclusive, {}, Missing::fail);
    NewFileWriter::finish_pending(fs_, dir);
  }
  // Opened anew rather than kept from the block above, because finishing a pending store may have
  // put another directory file in place.
  RecordFile directory(fs_, full_name(brand_file), brand_record_length, LockMode::exclusive, {}, Missing::fail);
  NewFileWriter::remove_leftovers(dir);
  const DirectoryHeader h = parse_header(directory);
  std::string whole = directory.read_stored(1, directory.record_count());
  whole.resize(std::max(whole.size(), static_cast<std::size_t>(h.brand_count + 1) * entry_size), ' ');
  // Entries can name numbers above the header's. With 7 in the header and an entry numbered 9,
  // `highest` is 9, the next new file gets 10, and unnamed files from 10 up are leftovers.
  long highest = h.last_file_number;
  std::unordered_set<std::string> names;
  std::unordered_map<std::string, long> by_file;
  for (long k = 1; k <= h.brand_count; ++k) {
    BrandEntry e = parse_entry(whole.substr(static_cast<std::size_t>(k) * entry_size, entry_size));
    highest = std::max(highest, file_number_of(e.file_name()));
    names.insert(e.brand_name);
    by_file.emplace(e.model_file_name, k);
  }
  if (dos::folder_part(location_) == location_) remove_unnamed_model_files(dir, highest);

  std::vector<NewFileWriter::Placement> fresh, in_use;
  // A deque leaves the open files where they are as more are added, and changed[i] belongs to
  // existing[i].
  std::deque<RecordFile> changed;  // locked until their new files replace them
  for (const BrandAdditions& a : existing) {
    auto at = by_file.find(fill(a.brand.file_name(), file_name_width));
    if (at == by_file.end() || parse_entry(whole.substr(static_cast<std::size_t>(at->second) * entry_size,
                                                        entry_size)).brand_name != a.brand.brand_name()) {
      out.gone_brand = a.brand.brand_name();
      return out;
    }
    require_model_file(a.brand.file_name());
    RecordFile& models = changed.emplace_back(fs_, full_name(a.brand.file_name()), model_record_length,
                                              LockMode::exclusive, model_padding());
    // The name alone is not enough: a file with another identity than the one the import read is
    // treated as a brand that is gone.
    if (models.identity() != a.brand.identity()) {
      out.gone_brand = a.brand.brand_name();
      return out;
    }
  }
  // Compared only once all the files are locked, so the answer still holds when the new files are
  // put in place.
  const std::vector<bool> unchanged = still_holding(existing, changed);
  for (std::size_t i = 0; i < existing.size(); ++i) {
    const BrandAdditions& a = existing[i];
    const RecordFile& models = changed[i];
    if (unchanged[i]) {
      // Unchanged since it was read: the new file made then is the one.
      out.added += static_cast<long>(a.added.count());
      out.replaced += static_cast<long>(a.replacing.count());
      in_use.push_back({*a.model_file, models.path()});
      continue;
    }
    const long stored_before = out.added + out.replaced;
    std::string bytes = with_models(models.read_stored(1, models.record_count()), a, out);
    // When every model was held back the totals have not moved, and the file needs no replacement.
    if (out.added + out.replaced == stored_before) continue;
    in_use.push_back({files.write(std::move(bytes), models.permissions()), models.path()});
  }

  std::string entries;
  std::vector<std::string> file_names;
  std::vector<NewFileWriter::Ticket> new_files;
  long number = highest;
  for (const BrandToAdd& b : new_brands) {
    std::string name = fill(b.name, name_width);
    // The insert fails for a brand already in the directory and for a name repeated in
    // `new_brands`. Such a brand is skipped before it uses up a file number.
    if (!names.insert(name).second) {
      out.held.push_back({StoreOutcome::Held::brand_created_meanwhile, name, {}, static_cast<long>(b.models.count())});
      continue;
    }
    file_names.push_back(model_file_name_for(++number));
    entries += name + fill(file_names.back(), file_name_width);
    new_files.push_back(b.model_file ? *b.model_file : files.write(encode_model_file(b.models)));
    ++out.brands_created;
    out.added += static_cast<long>(b.models.count());
  }
  if (!entries.empty()) {
    std::vector<fs::path> targets = fs_.resolve_names(location_, file_names);
    for (std::size_t j = 0; j < targets.size(); ++j) {
      // This throws before anything is put in place, so a target in another folder leaves the
      // directory as it was.
      if (targets[j].parent_path() != dir) throw Error(code::path_not_found, targets[j].string());
      fresh.push_back({new_files[j], targets[j]});
    }
    const long brands = h.brand_count + static_cast<long>(file_names.size());
    // Entry 0 is the header, so 5 brands put the first new entry at 6 * 32 = 192; two new ones end
    // at 256 and the header then counts 7.
    const std::size_t offset = static_cast<std::size_t>(h.brand_count + 1) * entry_size;
    whole.resize(std::max(whole.size(), offset + entries.size()), ' ');
    whole.replace(offset, entries.size(), entries);
    whole.replace(0, entry_size,
                  encode_directory_header(number_text(static_cast<double>(brands)), std::to_string(number)));
    in_use.push_back({files.write(std::move(whole), directory.permissions()), directory.path()});
  }
  files.put_in_place(fresh, in_use);
  return out;
}

}  // namespace vela::driver_disk
