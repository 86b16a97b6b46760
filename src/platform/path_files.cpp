#include "platform/path_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/error.h"
#include "platform/file_system.h"

namespace vela::path_files {

namespace {

[[noreturn]] void fail(int err, const std::filesystem::path& path) {
  throw Error(code_for_errno(err), path.string());
}

// ELOOP from O_NOFOLLOW means a link stands at the name.
[[noreturn]] void fail_open(int err, const std::filesystem::path& path) {
  if (err == ELOOP) throw Error(code::path_file_access, path.string());
  fail(err, path);
}

void require_regular(int fd, const std::filesystem::path& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw Error(code::path_file_access, path.string());
  }
}

}  // namespace

std::string read(const std::filesystem::path& path, std::size_t limit) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fail_open(errno, path);
  require_regular(fd, path);
  struct stat st {};
  ::fstat(fd, &st);
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    ::close(fd);
    throw Error(code::out_of_memory, path.string());
  }
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      fail(err, path);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

void replace(const std::filesystem::path& path, std::string_view bytes) {
  struct stat st {};
  mode_t mode = 0;
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw Error(code::path_file_access, path.string());
    mode = st.st_mode & 07777;  // the new file keeps the old one's permissions
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) fail(errno, path);
  std::filesystem::path temporary = pattern;
  auto give_up = [&](int err) {
    ::close(fd);
    ::unlink(temporary.c_str());
    fail(err, path);
  };
  ::fchmod(fd, mode);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) give_up(errno);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) give_up(errno);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temporary.c_str());
    fail(err, path);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temporary.c_str());
    fail(err, path);
  }
}

}  // namespace vela::path_files
