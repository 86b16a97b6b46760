#pragma once
// Files named by host paths, as a command line names them, rather than by a
// data location and a DOS name. The same rules hold as for data files: only
// a regular file standing at its name is read or replaced (a symbolic link,
// a folder, a pipe or a device fails with 75), nothing waits on a file, and
// a file is replaced whole through a temporary file and a rename.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vela::path_files {

// The whole file: 53 when it is missing, 7 when it is longer than `limit`.
std::string read(const std::filesystem::path& path, std::size_t limit);

// Bytes in memory: a whole file as read_large reads it, or bytes given.
class Bytes {
 public:
  Bytes() = default;
  explicit Bytes(std::string bytes) : given_(std::move(bytes)) {}
  std::string_view view() const { return read_ ? std::string_view(read_.get(), size_) : std::string_view(given_); }

 private:
  friend Bytes read_large(const std::filesystem::path& path, std::size_t limit);
  std::string given_;
  std::unique_ptr<char[]> read_;
  std::size_t size_ = 0;
};
// The whole file as read() reads it, for a file of many megabytes: pieces
// of it are read at once by several threads, which also share the work of
// bringing in the memory it is read into.
Bytes read_large(const std::filesystem::path& path, std::size_t limit);

// Puts `bytes` in place of the file (or creates it): written to a temporary
// file beside it, flushed to the disk and renamed over it. On any failure
// the old file stays as it was and the temporary file is removed.
void replace(const std::filesystem::path& path, std::string_view bytes);

// Many files put into one folder at once (an export of one file per
// record). Each file's bytes go to a hidden temporary file of the folder as
// they are given; commit() then puts them all on the disk (one sync of the
// file system), renames each over its name, replacing a regular file there
// (a link, folder or special file at any of the names is refused with 75
// before the first is replaced), and syncs the folder. A batch that ends
// without commit() removes its temporary files.
class FolderBatch {
 public:
  explicit FolderBatch(std::filesystem::path folder);
  ~FolderBatch();
  FolderBatch(const FolderBatch&) = delete;
  FolderBatch& operator=(const FolderBatch&) = delete;

  // `name` is a plain file name (no folder part).
  void add(const std::string& name, std::string_view bytes);
  void commit();

 private:
  std::filesystem::path folder_;
  struct Pending {
    std::filesystem::path temporary, target;
  };
  std::vector<Pending> pending_;
};

}  // namespace vela::path_files
