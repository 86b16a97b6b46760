#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/dos_names.h"
#include "platform/error.h"

namespace vela {
namespace fs = std::filesystem;

int code_for_errno(int err) {
  switch (err) {
    case ENOENT: return code::file_not_found;
    case ENOTDIR: return code::path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST: return code::path_file_access;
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
    case EIO: return code::device_io_error;
    default: return code::device_io_error;
  }
}

namespace {

[[noreturn]] void fail_errno(int err, const fs::path& path) {
  throw Error(code_for_errno(err), path.string());
}

bool is_folder(const fs::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of folder `dir` named `name` without regard to case, or empty.
std::string find_entry(const fs::path& dir, const std::string& name) {
  struct stat st{};
  if (::stat((dir / name).c_str(), &st) == 0) return name;
  std::string wanted = dos::upper(name);
  if (::stat((dir / wanted).c_str(), &st) == 0) return wanted;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string found = entry.path().filename().string();
    if (dos::upper(found) == wanted) return found;
  }
  return {};
}

}  // namespace

FileSystem::FileSystem(fs::path program_dir) : program_dir_(std::move(program_dir)) {}

int FileSystem::injected_fault(FileOp op, const fs::path& path) const {
  return fault_hook_ ? fault_hook_(op, path) : 0;
}

void FileSystem::check_fault(FileOp op, const fs::path& path) const {
  if (int err = injected_fault(op, path)) fail_errno(err, path);
}

fs::path FileSystem::drive_folder(char letter) const {
  char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::ifstream table(program_dir_ / std::string(drive_table_name));
  std::string line;
  while (std::getline(table, line)) {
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
  return ::stat(resolve(dos_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void FileSystem::require_file(std::string_view dos_name) const {
  fs::path path = resolve(dos_name);
  check_fault(FileOp::open, path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail_errno(errno, path);
  ::close(fd);
  if (is_folder(path)) throw Error(code::path_file_access, path.string());
}

void FileSystem::remove(std::string_view dos_name) {
  fs::path path = resolve(dos_name);
  check_fault(FileOp::remove, path);
  if (::unlink(path.c_str()) != 0) fail_errno(errno, path);
}

std::string FileSystem::read_all(std::string_view dos_name) const {
  fs::path path = resolve(dos_name);
  check_fault(FileOp::open, path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail_errno(errno, path);
  std::string out;
  struct stat st{};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    check_fault(FileOp::read, path);
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      int err = errno;
      ::close(fd);
      fail_errno(err == EISDIR ? EACCES : err, path);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

void FileSystem::write_all(std::string_view dos_name, std::string_view bytes) {
  fs::path path = resolve(dos_name);
  check_fault(FileOp::open, path);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail_errno(errno, path);
  std::size_t done = 0;
  while (done < bytes.size()) {
    int injected = fault_hook_ ? fault_hook_(FileOp::write, path) : 0;
    ssize_t n = injected ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      int err = injected ? injected : errno;
      ::close(fd);
      fail_errno(err, path);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) fail_errno(errno, path);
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

RecordFile::RecordFile(FileSystem& fs, std::string_view dos_name, int record_length)
    : fs_(fs), path_(fs.resolve(dos_name)), record_length_(record_length) {
  require(record_length > 0 && record_length <= 32767, code::illegal_function_call);
  fs.check_fault(FileOp::open, path_);
  int write_refused = fs.injected_fault(FileOp::open_for_writing, path_);
  if (!write_refused) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) write_refused = errno;
  }
  if (fd_ < 0) {
    // A file that may not be written (permissions, a read-only file system,
    // an immutable file) can still be read.
    if (write_refused != EROFS && write_refused != EACCES && write_refused != EPERM)
      fail_errno(write_refused, path_);
    // Reading stays possible; a write then fails for the reason found here.
    read_only_reason_ = write_refused;
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) fail_errno(errno, path_);
  }
  if (is_folder(path_)) {
    ::close(fd_);
    fd_ = -1;
    throw Error(code::path_file_access, path_.string());
  }
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RecordFile::read(long n) const {
  require(n >= 1 && n <= 16777215, code::bad_record_number);
  fs_.check_fault(FileOp::read, path_);
  std::string out(static_cast<std::size_t>(record_length_), ' ');
  off_t offset = static_cast<off_t>(n - 1) * record_length_;
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      fail_errno(errno, path_);
    }
    if (got == 0) break;  // the rest stays blank
    done += static_cast<std::size_t>(got);
  }
  return out;
}

void RecordFile::write(long n, std::string_view bytes) {
  require(n >= 1 && n <= 16777215, code::bad_record_number);
  fs_.check_fault(FileOp::write, path_);
  std::string record(bytes.substr(0, static_cast<std::size_t>(record_length_)));
  record.resize(static_cast<std::size_t>(record_length_), ' ');
  off_t offset = static_cast<off_t>(n - 1) * record_length_;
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

long RecordFile::record_count() const {
  auto bytes = length_bytes();
  return static_cast<long>((bytes + record_length_ - 1) / record_length_);
}

}  // namespace vela
