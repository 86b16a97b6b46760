#include "platform/path_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/host_files.h"

namespace vela::path_files {
namespace {

// The size of an open file, which must not pass `limit` (a larger file is
// "Out of memory", as any read that would need more than it may take); the
// file is closed when either fails.
std::size_t size_within(int fd, const std::filesystem::path& path, std::size_t limit) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    host::fail_errno(err, path);
  }
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    ::close(fd);
    throw Error(code::out_of_memory, path.string());
  }
  return static_cast<std::size_t>(st.st_size);
}

}  // namespace

std::string read(const std::filesystem::path& path, std::size_t limit) {
  int fd = host::open_regular(path, O_RDONLY | O_CLOEXEC);
  const std::size_t size = size_within(fd, path, limit);
  std::string bytes(size, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      host::fail_errno(err, path);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

Bytes read_large(const std::filesystem::path& path, std::size_t limit) {
  int fd = host::open_regular(path, O_RDONLY | O_CLOEXEC);
  const std::size_t size = size_within(fd, path, limit);
  Bytes out;
  out.read_.reset(new char[std::max<std::size_t>(size, 1)]);
  // A piece of a few megabytes each, by as many threads as there are pieces
  // (a few at most).
  constexpr std::size_t piece_bytes = std::size_t{2} << 20;
  constexpr std::size_t readers_at_most = 6;
  const std::size_t readers = std::clamp<std::size_t>(size / piece_bytes, 1, readers_at_most);
  const std::size_t piece = (size + readers - 1) / readers;
  std::vector<int> errors(readers, 0);
  std::vector<std::size_t> ends(readers, 0);  // where each piece's reading ended
  auto read_piece = [&](std::size_t r) {
    std::size_t at = r * piece;
    const std::size_t end = std::min(size, at + piece);
    while (at < end) {
      ssize_t n = ::pread(fd, out.read_.get() + at, end - at, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        errors[r] = errno;
        break;
      }
      if (n == 0) break;  // the file is shorter now
      at += static_cast<std::size_t>(n);
    }
    ends[r] = at;
  };
  {
    std::vector<std::jthread> others;
    for (std::size_t r = 1; r < readers; ++r) others.emplace_back(read_piece, r);
    read_piece(0);
  }
  ::close(fd);
  for (int err : errors)
    if (err) host::fail_errno(err, path);
  // Up to where the file was read without a gap.
  out.size_ = 0;
  for (std::size_t r = 0; r < readers && out.size_ == r * piece; ++r) out.size_ = ends[r];
  return out;
}

void replace(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  FileSystem files(folder);
  FileReplacement replacement(files, FileReplacement::HostPath{folder / path.filename()});
  replacement.write(bytes);
  replacement.commit();
}

FolderBatch::FolderBatch(std::filesystem::path folder) : folder_(std::move(folder)) {}

FolderBatch::~FolderBatch() {
  for (const Pending& p : pending_)
    if (!p.temporary.empty()) ::unlink(p.temporary.c_str());
}

void FolderBatch::add(const std::string& name, std::string_view bytes) {
  std::string pattern = (folder_ / ".new-XXXXXX").string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) host::fail_errno(errno, folder_);
  pending_.push_back({pattern, folder_ / name});
  int err = ::fchmod(fd, host::new_file_mode()) != 0 ? errno : 0;
  if (!err) err = host::write_fully(fd, bytes.data(), bytes.size());
  if (::close(fd) != 0 && !err) err = errno;
  if (err) host::fail_errno(err, folder_);
}

void FolderBatch::commit() {
  int folder_fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) host::fail_errno(errno, folder_);
  // One sync of the file system puts every file on the disk, where a sync
  // of each would wait for the disk once per file.
  int err = ::syncfs(folder_fd) != 0 ? errno : 0;
  ::close(folder_fd);
  if (err) host::fail_errno(err, folder_);
  // What stands at every name is checked before the first is replaced.
  for (const Pending& p : pending_) {
    struct stat st {};
    host::existing_regular(p.target, st);
  }
  for (Pending& p : pending_) {
    if (::rename(p.temporary.c_str(), p.target.c_str()) != 0) host::fail_errno(errno, p.target);
    p.temporary.clear();
  }
  pending_.clear();
  if (int e = host::sync_folder(folder_)) host::fail_errno(e, folder_);
}

}  // namespace vela::path_files
