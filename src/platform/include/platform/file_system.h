#pragma once
// The host side of DOS file names. A data location is a prefix written in
// front of a DOS file name ("A:", "DRIVERS\", "C:VELA\DRIVERS\"); this layer
// maps it onto the host: back slashes are folder separators, a drive letter
// is a folder named in the drive table of the program directory, and an
// absolute host path is taken as it is. Names are matched without regard to
// case and created in upper case. Host failures become error codes.
//
// A data file is only ever a regular file standing at its name: a symbolic
// link, a folder, a pipe or a device there is refused with 75 before it is
// read or written, and no open waits for another process. The folders on the
// way to a file (a location named by the user) may be links.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vela {

// Name of the drive table in the program directory: one line per drive,
// "A=/some/folder".
inline constexpr std::string_view drive_table_name = "VELA.DRV";

// The configuration record of the program directory: every program reads it
// at its start, so a directory holding it is a program directory.
inline constexpr std::string_view configuration_file = "VELA-DA3";

// open_for_writing: a record file opened for reading and writing (a refusal
// there with EACCES, EPERM or EROFS leaves the file open for reading only), or a
// file about to be replaced whole. replace: a complete new file taking the
// place of the old one.
enum class FileOp { open, read, write, remove, list, free_space, open_for_writing, replace };

// Bytes read_all holds at most; a longer file fails with 7 "Out of memory".
inline constexpr std::size_t whole_file_limit = std::size_t{16} << 20;

// Test seam: returns an errno value to make the operation fail, or 0.
using FaultHook = std::function<int(FileOp, const std::filesystem::path&)>;

// The error code for a host errno value.
int code_for_errno(int err);

// Makes room in the process's table of open files for `count` files at
// once (as far as its limit allows). The table grows as files are opened,
// and growing it while other threads run waits until each of them has
// passed a point where it uses none: a caller about to keep many files open
// makes the room while it has one thread.
void reserve_open_files(std::size_t count);

class FileSystem {
 public:
  explicit FileSystem(std::filesystem::path program_dir);

  const std::filesystem::path& program_dir() const { return program_dir_; }

  // Host path of a location-prefixed DOS file name. Refuses a bad name with
  // 64, an unmapped drive with 71 and a missing folder with 76. An existing
  // file is found whatever the case of its name; otherwise the upper-case
  // name is returned.
  std::filesystem::path resolve(std::string_view dos_name) const;
  // Host paths of files in one location, as resolve gives them for the
  // location followed by each name, with one read of the folder: for many
  // new files at once. Fails as resolve fails for the first name it refuses.
  std::vector<std::filesystem::path> resolve_names(std::string_view location,
                                                   const std::vector<std::string>& names) const;
  // Host folder of a location (a prefix without a file name).
  std::filesystem::path resolve_location(std::string_view location) const;

  bool exists(std::string_view dos_name) const;
  // Fails with 53 unless the file exists.
  void require_file(std::string_view dos_name) const;
  // Removes the regular file at the name: 53 when nothing stands there, 75
  // (and nothing removed) for a link, a folder or a special file.
  void remove(std::string_view dos_name);
  // Whole contents of a file (53 when missing). A file longer than `limit`
  // fails with 7 before any of it is read.
  std::string read_all(std::string_view dos_name, std::size_t limit = whole_file_limit) const;
  // The first `max_bytes` bytes of a file, or all of a shorter one: for a
  // reader that needs no more than the start of what may be a huge file.
  std::string read_start(std::string_view dos_name, std::size_t max_bytes) const;
  // Replaces the whole contents of a file at once (see FileReplacement): on
  // any failure the old file stays as it was.
  void write_all(std::string_view dos_name, std::string_view bytes);
  // Free bytes of the file system holding a location.
  std::uintmax_t free_space(std::string_view location) const;
  // Names of the files (not folders) in a location matching a DOS wildcard
  // pattern, as the folder holds them, in the folder's own order. A failure
  // ends the list.
  std::vector<std::string> find(std::string_view location, std::string_view pattern) const;

  void set_fault_hook(FaultHook hook) { fault_hook_ = std::move(hook); }
  // The errno injected for this operation, or 0.
  int injected_fault(FileOp op, const std::filesystem::path& path) const;
  // Throws the error for an injected fault of this operation, if any.
  void check_fault(FileOp op, const std::filesystem::path& path) const;

  // How long a lock held by another process is waited for before the
  // operation fails with 77 "File held by another copy of VELA".
  int lock_wait_ms() const { return lock_wait_ms_; }
  void set_lock_wait_ms(int ms) { lock_wait_ms_ = ms; }

 private:
  std::filesystem::path drive_folder(char letter) const;
  std::filesystem::path walk(std::filesystem::path base, std::string_view rest,
                             bool last_is_file) const;

  std::string read_bytes(std::string_view dos_name, std::size_t max_bytes, bool whole) const;

  std::filesystem::path program_dir_;
  FaultHook fault_hook_;
  int lock_wait_ms_ = 10000;
};

// Advisory locks shared by every copy of the suite: shared while a file is
// read, exclusive while it is read, changed and written back.
enum class LockMode { none, shared, exclusive };

// A lock on a folder, held while the object lives: for operations on a set
// of files in one location (such as a folder of saved images) that must not
// interleave with the same operation of another copy.
class FolderLock {
 public:
  // Fails like resolve_location, and with 77 when another copy keeps the
  // folder locked for longer than the file system's lock wait.
  FolderLock(const FileSystem& fs, std::string_view location, LockMode mode);
  // The same for a folder named by its host path.
  struct HostFolder {
    std::filesystem::path path;
  };
  FolderLock(const FileSystem& fs, HostFolder folder, LockMode mode);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// Which file stands at a name: two names (or one name at two moments) hold
// the same file when their identities are equal.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A file kept open so that it can be recognised later: while it is held, no
// file that takes its name (after it was removed or replaced) can have its
// identity. Holds no lock.
class HeldFile {
 public:
  // The regular file at the name (53 when missing, 75 for a link or a
  // special file).
  HeldFile(const FileSystem& fs, std::string_view dos_name);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  const FileIdentity& identity() const { return identity_; }
  // Its permission bits, for a file that is to take its place.
  unsigned permissions() const { return permissions_; }

 private:
  int fd_ = -1;
  FileIdentity identity_;
  unsigned permissions_ = 0;
};

// What opening a record file does where no file stands at its name: make it
// empty, or fail with 53 (for a file checked to exist just before, which
// another copy may have removed since: it must not come back empty).
enum class Missing { create, fail };

// A file of fixed-length records, open for one operation. Opening a missing
// file creates it empty unless `missing` says otherwise (callers run
// require_file first where it must exist).
//
// `lock` is held until the file is closed. A file that another copy
// replaced by a new one (or removed) while the lock was awaited is not used:
// the new file at the name is opened and locked instead (a file removed
// meanwhile fails with 53). `padding` (a record's worth of
// bytes, blanks when empty) is what bytes the file does not hold read as;
// a write past the end of the file fills the gap with it first, so that a
// record cut short reads the same before and after the file grows.
class RecordFile {
 public:
  RecordFile(FileSystem& fs, std::string_view dos_name, int record_length,
             LockMode lock = LockMode::none, std::string_view padding = {}, Missing missing = Missing::create);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int record_length() const { return record_length_; }
  // Record n, counted from 1. Bytes past the end of the file read as the padding.
  std::string read(long n) const;
  // Records first to first + count - 1 as the file holds them, cut where the
  // file ends (no padding).
  std::string read_stored(long first, long count) const;
  // Writes record n, padding with blanks or cutting to the record length.
  void write(long n, std::string_view bytes);
  // Writes records first on at once from `bytes`, a last partial record
  // padded with blanks.
  void write_records(long first, std::string_view bytes);
  std::uintmax_t length_bytes() const;
  // Records the file holds, a partial last record counted.
  long record_count() const;
  // The file opened, as it stood at its name once the lock was taken.
  const FileIdentity& identity() const { return identity_; }
  const std::filesystem::path& path() const { return path_; }
  // Its permission bits, for a file that is to take its place.
  unsigned permissions() const;

 private:
  void pad_to(long long offset);

  const FileSystem& fs_;
  std::filesystem::path path_;
  int fd_ = -1;
  int record_length_;
  int read_only_reason_ = 0;  // errno that kept the file from opening for writing
  std::string padding_;
  FileIdentity identity_;
};

// A file replaced whole: the new bytes go to a temporary file in the same
// folder, which takes the old file's place by a rename only once it is
// complete and on the disk. Until then, and after any failure, the old file
// stays as it was; a replacement dropped without commit leaves nothing behind.
class FileReplacement {
 public:
  // Refuses with 75 a link or special file at the name and a file that may
  // not be written; the new file keeps the old one's permissions.
  FileReplacement(FileSystem& fs, std::string_view dos_name);
  // The same for a file named by a host path rather than a DOS name.
  struct HostPath {
    std::filesystem::path path;
  };
  FileReplacement(FileSystem& fs, HostPath target);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void write(std::string_view bytes);
  // Puts the new contents on the disk; failures (a full disk: 61) surface here.
  void finish();
  // Finishes if need be, then puts the new file in the old one's place.
  void commit();

 private:
  FileSystem& fs_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

// Replaces record n of a record file whole, the other records kept as they
// are: for a file of settings rewritten at once (53 when it is missing).
void rewrite_record(FileSystem& fs, std::string_view dos_name, int record_length, long n,
                    std::string_view bytes);

}  // namespace vela
