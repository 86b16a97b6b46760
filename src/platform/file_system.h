#pragma once
// The host side of DOS file names. A data location is a prefix written in
// front of a DOS file name ("A:", "DRIVERS\", "C:VELA\DRIVERS\"); this layer
// maps it onto the host: back slashes are folder separators, a drive letter
// is a folder named in the drive table of the program directory, and an
// absolute host path is taken as it is. Names are matched without regard to
// case and created in upper case. Host failures become error codes.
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

// open_for_writing: a record file opened for reading and writing; a refusal
// there with EACCES, EPERM or EROFS leaves the file open for reading only.
enum class FileOp { open, read, write, remove, list, free_space, open_for_writing };

// Test seam: returns an errno value to make the operation fail, or 0.
using FaultHook = std::function<int(FileOp, const std::filesystem::path&)>;

// The error code for a host errno value.
int code_for_errno(int err);

class FileSystem {
 public:
  explicit FileSystem(std::filesystem::path program_dir);

  const std::filesystem::path& program_dir() const { return program_dir_; }

  // Host path of a location-prefixed DOS file name. Refuses a bad name with
  // 64, an unmapped drive with 71 and a missing folder with 76. An existing
  // file is found whatever the case of its name; otherwise the upper-case
  // name is returned.
  std::filesystem::path resolve(std::string_view dos_name) const;
  // Host folder of a location (a prefix without a file name).
  std::filesystem::path resolve_location(std::string_view location) const;

  bool exists(std::string_view dos_name) const;
  // Fails with 53 unless the file exists.
  void require_file(std::string_view dos_name) const;
  void remove(std::string_view dos_name);
  // Whole contents of a file (53 when missing).
  std::string read_all(std::string_view dos_name) const;
  // Replaces the whole contents of a file.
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

 private:
  std::filesystem::path drive_folder(char letter) const;
  std::filesystem::path walk(std::filesystem::path base, std::string_view rest,
                             bool last_is_file) const;

  std::filesystem::path program_dir_;
  FaultHook fault_hook_;
};

// A file of fixed-length records, open for one operation. Opening a missing
// file creates it empty (callers run require_file first where it must exist).
class RecordFile {
 public:
  RecordFile(FileSystem& fs, std::string_view dos_name, int record_length);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int record_length() const { return record_length_; }
  // Record n, counted from 1. Bytes past the end of the file read as blanks.
  std::string read(long n) const;
  // Writes record n, padding with blanks or cutting to the record length.
  void write(long n, std::string_view bytes);
  std::uintmax_t length_bytes() const;
  // Records the file holds, a partial last record counted.
  long record_count() const;

 private:
  const FileSystem& fs_;
  std::filesystem::path path_;
  int fd_ = -1;
  int record_length_;
  int read_only_reason_ = 0;  // errno that kept the file from opening for writing
};

}  // namespace vela
