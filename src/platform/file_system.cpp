#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos_names.h"
#include "platform/end_signal.h"
#include "platform/error.h"
#include "platform/host_files.h"

namespace vela {
namespace fs = std::filesystem;

void reserve_open_files(std::size_t count) {
  struct rlimit limit{};
  if (count == 0 || ::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const std::size_t most = std::min<std::size_t>(static_cast<std::size_t>(limit.rlim_cur), std::size_t{1} << 20);
  const int highest = static_cast<int>(std::min(count, most)) - 1;
  int any = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (any < 0) return;
  // A descriptor at the highest place grows the table that far.
  int high = ::fcntl(any, F_DUPFD_CLOEXEC, highest);
  ::close(any);
  if (high >= 0) ::close(high);
}

int code_for_errno(int err) {
  switch (err) {
    case ENOENT: return code::file_not_found;
    case ENOTDIR: return code::path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
    case EEXIST:
    case EWOULDBLOCK: return code::path_file_access;
    case EROFS: return code::write_protect;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return code::disk_full;
    case EMFILE:
    case ENFILE: return code::too_many_files;
    case ENAMETOOLONG: return code::bad_file_name;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return code::disk_not_ready;
    case ENOMEM: return code::out_of_memory;
    case EIO: return code::device_io_error;
    default: return code::device_io_error;
  }
}

namespace host {

void fail_errno(int err, const fs::path& path) { throw Error(code_for_errno(err), path.string()); }

bool existing_regular(const fs::path& path, struct stat& st) {
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw Error(code::path_file_access, path.string());
    return true;
  }
  if (errno != ENOENT) fail_errno(errno, path);
  return false;
}

int sync_folder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = ::fsync(fd) != 0 ? errno : 0;
  if (err == EINVAL) err = 0;
  if (::close(fd) != 0 && !err) err = errno;
  return err;
}

void require_regular(int fd, const fs::path& path) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    fail_errno(err, path);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw Error(code::path_file_access, path.string());
  }
}

int try_open(const fs::path& path, int flags, mode_t mode) {
  return ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
}

int regular_descriptor(int fd, const fs::path& path) {
  // Reads and writes of a regular file never wait on O_NONBLOCK, so the
  // descriptor is used as it was opened.
  require_regular(fd, path);
  return fd;
}

int open_regular(const fs::path& path, int flags, mode_t mode) {
  int fd = try_open(path, flags, mode);
  if (fd < 0) fail_errno(errno, path);
  return regular_descriptor(fd, path);
}

void lock(int fd, LockMode mode, int wait_ms, const fs::path& path) {
  if (mode == LockMode::none) return;
  const int operation = (mode == LockMode::shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  // Another copy holds a lock only for the few reads and writes of one
  // operation, so a short sleep between tries is enough. An end signal
  // cuts the sleep short and ends the program.
  long pause_us = 200;
  while (::flock(fd, operation) != 0) {
    if (errno == EINTR) {
      end_signal::check();
      continue;
    }
    if (errno != EWOULDBLOCK) fail_errno(errno, path);
    if (std::chrono::steady_clock::now() >= deadline) throw Error(code::held_by_another_copy, path.string());
    end_signal::check();
    struct timespec pause{0, pause_us * 1000};
    ::nanosleep(&pause, nullptr);
    end_signal::check();
    pause_us = std::min(pause_us * 2, 20000L);
  }
}

int write_fully(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace host

namespace {

using host::fail_errno;

bool is_folder(const fs::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether anything (a link included, dangling or not) stands at the name.
bool entry_exists(const fs::path& p) {
  struct stat st{};
  return ::lstat(p.c_str(), &st) == 0;
}

// The entry of folder `dir` named `name` without regard to case, or empty.
std::string find_entry(const fs::path& dir, const std::string& name) {
  if (entry_exists(dir / name)) return name;
  std::string wanted = dos::upper(name);
  if (entry_exists(dir / wanted)) return wanted;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string found = entry.path().filename().string();
    if (dos::upper(found) == wanted) return found;
  }
  return {};
}

// The entries of a folder read once, for finding many names in it as
// find_entry finds one. A folder that cannot be read holds nothing.
class FolderEntries {
 public:
  explicit FolderEntries(const fs::path& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
      std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      by_upper_.try_emplace(dos::upper(name), name);  // the first in the folder's order
      names_.emplace(name);
    }
    ::closedir(d);
  }
  std::string find(const std::string& name) const {
    if (names_.count(name)) return name;
    std::string wanted = dos::upper(name);
    if (names_.count(wanted)) return wanted;
    auto it = by_upper_.find(wanted);
    return it == by_upper_.end() ? std::string() : it->second;
  }

 private:
  std::unordered_set<std::string> names_;
  std::unordered_map<std::string, std::string> by_upper_;
};

// Up to `max_bytes` of an open file from its start.
std::string read_descriptor(int fd, std::size_t max_bytes, const FileSystem& files, const fs::path& path) {
  std::string out;
  struct stat st{};
  if (::fstat(fd, &st) == 0 && st.st_size > 0)
    out.reserve(std::min(static_cast<std::size_t>(st.st_size), max_bytes));
  char buf[65536];
  while (out.size() < max_bytes) {
    files.check_fault(FileOp::read, path);
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, max_bytes - out.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail_errno(errno, path);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileSystem::FileSystem(fs::path program_dir) : program_dir_(std::move(program_dir)) {}

int FileSystem::injected_fault(FileOp op, const fs::path& path) const {
  if (!fault_hook_) return 0;
  // A hook may keep count; files written by helper threads call it one at a time.
  static std::mutex hook_calls;
  std::lock_guard one_at_a_time(hook_calls);
  return fault_hook_(op, path);
}

void FileSystem::check_fault(FileOp op, const fs::path& path) const {
  if (int err = injected_fault(op, path)) fail_errno(err, path);
}

fs::path FileSystem::drive_folder(char letter) const {
  char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string table;
  fs::path table_path = program_dir_ / std::string(drive_table_name);
  try {
    int fd = host::open_regular(table_path, O_RDONLY);
    Descriptor guard{fd};
    table = read_descriptor(fd, 65536, *this, table_path);
  } catch (const Error&) {
    // No table (or none that can be read): no drive is mapped.
  }
  std::size_t start = 0;
  while (start < table.size()) {
    std::size_t end = table.find('\n', start);
    if (end == std::string::npos) end = table.size();
    std::string line = table.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 3 || line[1] != '=') continue;
    if (std::toupper(static_cast<unsigned char>(line[0])) != wanted) continue;
    fs::path folder = line.substr(2);
    if (folder.is_relative()) folder = program_dir_ / folder;
    if (!is_folder(folder)) break;
    return folder;
  }
  throw Error(code::disk_not_ready, std::string(1, letter) + ":");
}

// Follows the back-slash separated parts of `rest` from `base`. Folder parts
// must exist; the last part is a file name when `last_is_file`.
fs::path FileSystem::walk(fs::path base, std::string_view rest, bool last_is_file) const {
  std::vector<std::string> parts;
  std::string part;
  for (char c : rest) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  bool ends_with_separator = !rest.empty() && (rest.back() == '\\' || rest.back() == '/');
  if (!part.empty()) parts.push_back(part);
  if (last_is_file && (parts.empty() || ends_with_separator))
    throw Error(code::bad_file_name, std::string(rest));

  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& name = parts[i];
    bool is_file = last_is_file && i + 1 == parts.size();
    if (name == "." || name == "..") {
      if (is_file) throw Error(code::bad_file_name, name);
      base /= name;
      continue;
    }
    if (!dos::is_valid_name(name)) throw Error(code::bad_file_name, name);
    if (!is_folder(base)) throw Error(code::path_not_found, base.string());
    std::string found = find_entry(base, name);
    if (is_file) return base / (found.empty() ? dos::upper(name) : found);
    if (found.empty() || !is_folder(base / found))
      throw Error(code::path_not_found, (base / name).string());
    base /= found;
  }
  return base;
}

fs::path FileSystem::resolve(std::string_view dos_name) const {
  if (dos_name.empty()) throw Error(code::bad_file_name);
  if (dos_name.front() == '/') {
    fs::path host(dos_name);
    std::string file = host.filename().string();
    fs::path dir = host.parent_path();
    if (!dos::is_valid_name(file)) throw Error(code::bad_file_name, file);
    if (!is_folder(dir)) throw Error(code::path_not_found, dir.string());
    std::string found = find_entry(dir, file);
    return dir / (found.empty() ? dos::upper(file) : found);
  }
  if (dos_name.size() >= 2 && dos_name[1] == ':') {
    if (!std::isalpha(static_cast<unsigned char>(dos_name[0])))
      throw Error(code::bad_file_name, std::string(dos_name));
    return walk(drive_folder(dos_name[0]), dos_name.substr(2), true);
  }
  return walk(program_dir_, dos_name, true);
}

std::vector<fs::path> FileSystem::resolve_names(std::string_view location,
                                                const std::vector<std::string>& names) const {
  std::vector<fs::path> paths;
  paths.reserve(names.size());
  // Only plain names in a location that is a whole folder stand in one
  // folder; anything else is resolved name by name.
  bool one_folder = dos::folder_part(location) == location;
  for (const std::string& name : names)
    if (name.find_first_of("\\/:") != std::string::npos) one_folder = false;
  if (!one_folder || names.empty()) {
    for (const std::string& name : names) paths.push_back(resolve(std::string(location) + name));
    return paths;
  }
  fs::path dir;
  std::optional<FolderEntries> entries;
  for (const std::string& name : names) {
    if (name == "." || name == ".." || !dos::is_valid_name(name)) throw Error(code::bad_file_name, name);
    if (!entries) {
      dir = resolve_location(location);
      if (!is_folder(dir)) throw Error(code::path_not_found, dir.string());
      entries.emplace(dir);
    }
    std::string found = entries->find(name);
    paths.push_back(dir / (found.empty() ? dos::upper(name) : found));
  }
  return paths;
}

fs::path FileSystem::resolve_location(std::string_view location) const {
  if (!location.empty() && location.front() == '/') {
    if (!is_folder(fs::path(location))) throw Error(code::path_not_found, std::string(location));
    return fs::path(location);
  }
  if (location.size() >= 2 && location[1] == ':') {
    if (!std::isalpha(static_cast<unsigned char>(location[0])))
      throw Error(code::bad_file_name, std::string(location));
    return walk(drive_folder(location[0]), location.substr(2), false);
  }
  return walk(program_dir_, location, false);
}

bool FileSystem::exists(std::string_view dos_name) const {
  struct stat st{};
  return ::lstat(resolve(dos_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void FileSystem::require_file(std::string_view dos_name) const {
  fs::path path = resolve(dos_name);
  check_fault(FileOp::open, path);
  ::close(host::open_regular(path, O_RDONLY));
}

void FileSystem::remove(std::string_view dos_name) {
  fs::path path = resolve(dos_name);
  check_fault(FileOp::remove, path);
  // What stands at the name is looked at and removed through one handle of
  // its folder, so a link put on the way meanwhile changes neither; only a
  // regular file is removed.
  Descriptor folder{::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd < 0) fail_errno(errno, path);
  const std::string name = path.filename().string();
  struct stat st{};
  if (::fstatat(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) fail_errno(errno, path);
  if (!S_ISREG(st.st_mode)) throw Error(code::path_file_access, path.string());
  if (::unlinkat(folder.fd, name.c_str(), 0) != 0) fail_errno(errno, path);
}

std::string FileSystem::read_bytes(std::string_view dos_name, std::size_t max_bytes, bool whole) const {
  fs::path path = resolve(dos_name);
  check_fault(FileOp::open, path);
  Descriptor file{host::open_regular(path, O_RDONLY)};
  if (whole) {
    struct stat st{};
    if (::fstat(file.fd, &st) != 0) fail_errno(errno, path);
    if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) throw Error(code::out_of_memory, path.string());
    // One byte more than allowed shows a file that grew while it was read.
    std::string out = read_descriptor(file.fd, max_bytes + 1, *this, path);
    if (out.size() > max_bytes) throw Error(code::out_of_memory, path.string());
    return out;
  }
  return read_descriptor(file.fd, max_bytes, *this, path);
}

std::string FileSystem::read_all(std::string_view dos_name, std::size_t limit) const {
  return read_bytes(dos_name, limit, true);
}

std::string FileSystem::read_start(std::string_view dos_name, std::size_t max_bytes) const {
  return read_bytes(dos_name, max_bytes, false);
}

void FileSystem::write_all(std::string_view dos_name, std::string_view bytes) {
  FileReplacement file(*this, dos_name);
  file.write(bytes);
  file.commit();
}

std::uintmax_t FileSystem::free_space(std::string_view location) const {
  fs::path dir = resolve_location(location);
  check_fault(FileOp::free_space, dir);
  struct statvfs st{};
  if (::statvfs(dir.c_str(), &st) != 0) fail_errno(errno, dir);
  return static_cast<std::uintmax_t>(st.f_bavail) * st.f_frsize;
}

std::vector<std::string> FileSystem::find(std::string_view location,
                                          std::string_view pattern) const {
  std::vector<std::string> names;
  try {
    fs::path dir = resolve_location(location);
    check_fault(FileOp::list, dir);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      std::error_code kind_ec;
      // Folders, links and special files are not files of the search.
      if (!fs::is_regular_file(entry.symlink_status(kind_ec))) continue;
      std::string name = entry.path().filename().string();
      if (dos::is_valid_name(name) && dos::matches_pattern(name, pattern)) names.push_back(name);
    }
  } catch (const Error&) {
    // A failing search ends the list; what was found stands.
  }
  return names;
}

FolderLock::FolderLock(const FileSystem& fs, std::string_view location, LockMode mode)
    : FolderLock(fs, HostFolder{fs.resolve_location(location)}, mode) {}

FolderLock::FolderLock(const FileSystem& fs, HostFolder folder, LockMode mode) {
  const fs::path& dir = folder.path;
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) fail_errno(errno, dir);
  try {
    host::lock(fd_, mode, fs.lock_wait_ms(), dir);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

FileIdentity identity_of(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Whether the file open at `fd` still stands at `path`; 53 when nothing does.
bool still_at(int fd, const fs::path& path, FileIdentity& identity) {
  struct stat opened{}, named{};
  if (::fstat(fd, &opened) != 0) fail_errno(errno, path);
  identity = identity_of(opened);
  if (::lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) throw Error(code::file_not_found, path.string());
    fail_errno(errno, path);
  }
  return identity_of(named) == identity;
}

}  // namespace

HeldFile::HeldFile(const FileSystem& fs, std::string_view dos_name) {
  fs::path path = fs.resolve(dos_name);
  fs.check_fault(FileOp::open, path);
  fd_ = host::open_regular(path, O_RDONLY);
  struct stat st{};
  if (::fstat(fd_, &st) != 0) {
    int err = errno;
    ::close(fd_);
    fail_errno(err, path);
  }
  identity_ = identity_of(st);
  permissions_ = static_cast<unsigned>(st.st_mode & 07777);
}

HeldFile::~HeldFile() {
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(FileSystem& fs, std::string_view dos_name, int record_length, LockMode lock,
                       std::string_view padding, Missing missing)
    : fs_(fs), path_(fs.resolve(dos_name)), record_length_(record_length) {
  require(record_length > 0 && record_length <= 32767, code::illegal_function_call);
  padding_ = std::string(padding.substr(0, static_cast<std::size_t>(record_length)));
  padding_.resize(static_cast<std::size_t>(record_length), ' ');
  fs.check_fault(FileOp::open, path_);
  int write_refused = fs.injected_fault(FileOp::open_for_writing, path_);
  for (;;) {
    if (!write_refused) {
      int fd = host::try_open(path_, missing == Missing::create ? O_RDWR | O_CREAT : O_RDWR);
      if (fd < 0) write_refused = errno;
      else fd_ = host::regular_descriptor(fd, path_);
    }
    if (fd_ < 0) {
      // A file that may not be written (permissions, a read-only file system,
      // an immutable file) can still be read.
      if (write_refused != EROFS && write_refused != EACCES && write_refused != EPERM)
        fail_errno(write_refused, path_);
      // Reading stays possible; a write then fails for the reason found here.
      read_only_reason_ = write_refused;
      fd_ = host::open_regular(path_, O_RDONLY);
    }
    try {
      if (lock == LockMode::none) {
        struct stat st{};
        if (::fstat(fd_, &st) != 0) fail_errno(errno, path_);
        identity_ = identity_of(st);
        return;
      }
      host::lock(fd_, lock, fs.lock_wait_ms(), path_);
      if (still_at(fd_, path_, identity_)) return;
    } catch (...) {
      ::close(fd_);
      fd_ = -1;
      throw;
    }
    ::close(fd_);
    fd_ = -1;
  }
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RecordFile::read(long n) const {
  require(n >= 1 && n <= 16777215, code::bad_record_number);
  std::string out = read_stored(n, 1);
  std::size_t held = out.size();
  out.resize(static_cast<std::size_t>(record_length_));
  for (std::size_t i = held; i < out.size(); ++i) out[i] = padding_[i];
  return out;
}

std::string RecordFile::read_stored(long first, long count) const {
  require(first >= 1 && first <= 16777215 && count >= 0 && count <= 16777216 - first,
          code::bad_record_number);
  fs_.check_fault(FileOp::read, path_);
  std::string out(static_cast<std::size_t>(count) * static_cast<std::size_t>(record_length_), '\0');
  off_t offset = static_cast<off_t>(first - 1) * record_length_;
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      fail_errno(errno, path_);
    }
    if (got == 0) break;  // the file ends here
    done += static_cast<std::size_t>(got);
  }
  out.resize(done);
  return out;
}

void RecordFile::pad_to(long long offset) {
  long long length = static_cast<long long>(length_bytes());
  if (length >= offset) return;
  std::string gap(static_cast<std::size_t>(offset - length), ' ');
  for (std::size_t i = 0; i < gap.size(); ++i)
    gap[i] = padding_[static_cast<std::size_t>((length + static_cast<long long>(i)) % record_length_)];
  std::size_t done = 0;
  while (done < gap.size()) {
    ssize_t put = ::pwrite(fd_, gap.data() + done, gap.size() - done, static_cast<off_t>(length) + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      fail_errno(errno == EBADF && read_only_reason_ ? read_only_reason_ : errno, path_);
    }
    done += static_cast<std::size_t>(put);
  }
}

void RecordFile::write(long n, std::string_view bytes) {
  write_records(n, bytes.substr(0, static_cast<std::size_t>(record_length_)));
}

void RecordFile::write_records(long first, std::string_view bytes) {
  const std::size_t length = static_cast<std::size_t>(record_length_);
  const long count = static_cast<long>(std::max<std::size_t>(1, (bytes.size() + length - 1) / length));
  require(first >= 1 && first + count - 1 <= 16777215, code::bad_record_number);
  fs_.check_fault(FileOp::write, path_);
  std::string record(bytes);
  record.resize(static_cast<std::size_t>(count) * length, ' ');
  off_t offset = static_cast<off_t>(first - 1) * record_length_;
  pad_to(offset);
  std::size_t done = 0;
  while (done < record.size()) {
    ssize_t put = ::pwrite(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      fail_errno(errno == EBADF && read_only_reason_ ? read_only_reason_ : errno, path_);
    }
    done += static_cast<std::size_t>(put);
  }
}
std::uintmax_t RecordFile::length_bytes() const {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) fail_errno(errno, path_);
  return static_cast<std::uintmax_t>(st.st_size);
}

unsigned RecordFile::permissions() const {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) fail_errno(errno, path_);
  return static_cast<unsigned>(st.st_mode & 07777);
}

long RecordFile::record_count() const {
  auto bytes = length_bytes();
  return static_cast<long>((bytes + record_length_ - 1) / record_length_);
}

}  // namespace vela
