// Files replaced whole through a temporary file and a rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/host_files.h"

namespace vela {
namespace fs = std::filesystem;

// The process's mask is read once: reading it means setting it.
mode_t host::new_file_mode() {
  static const mode_t mode = [] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
  }();
  return mode;
}

FileReplacement::FileReplacement(FileSystem& files, std::string_view dos_name)
    : FileReplacement(files, HostPath{files.resolve(dos_name)}) {}

FileReplacement::FileReplacement(FileSystem& files, HostPath target) : fs_(files), target_(std::move(target.path)) {
  files.check_fault(FileOp::open, target_);
  mode_t mode = host::new_file_mode();
  struct stat st{};
  if (host::existing_regular(target_, st)) {
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) host::fail_errno(errno, target_);
    mode = st.st_mode & 07777;
  }
  if (int refused = files.injected_fault(FileOp::open_for_writing, target_)) host::fail_errno(refused, target_);
  std::string pattern = (target_.parent_path() / ("." + target_.filename().string() + ".XXXXXX")).string();
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) host::fail_errno(errno, target_);
  temporary_ = pattern;
  ::fchmod(fd_, mode);
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileReplacement::write(std::string_view bytes) {
  require(fd_ >= 0 && !committed_, code::bad_file_number);
  fs_.check_fault(FileOp::write, target_);
  if (int err = host::write_fully(fd_, bytes.data(), bytes.size())) host::fail_errno(err, target_);
}

void FileReplacement::finish() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  int err = ::fsync(fd) != 0 ? errno : 0;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err) host::fail_errno(err, target_);
}

void FileReplacement::commit() {
  require(!committed_, code::bad_file_number);
  finish();
  fs_.check_fault(FileOp::replace, target_);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) host::fail_errno(errno, target_);
  committed_ = true;
  // The new name on the disk too; the file is in place whatever the folder's sync gives.
  host::sync_folder(target_.parent_path());
}

void rewrite_record(FileSystem& files, std::string_view dos_name, int record_length, long n,
                    std::string_view bytes) {
  require(record_length > 0 && n >= 1 && n <= 16777215, code::bad_record_number);
  files.require_file(dos_name);
  std::string contents = files.read_all(dos_name);
  std::size_t length = static_cast<std::size_t>(record_length);
  std::size_t offset = static_cast<std::size_t>(n - 1) * length;
  std::string record(bytes.substr(0, length));
  record.resize(length, ' ');
  if (contents.size() < offset + length) contents.resize(offset + length, ' ');
  contents.replace(offset, length, record);
  files.write_all(dos_name, contents);
}

}  // namespace vela
