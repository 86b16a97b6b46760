#include "platform/path_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/host_files.h"

namespace vela::path_files {

std::string read(const std::filesystem::path& path, std::size_t limit) {
  int fd = host::open_regular(path, O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) > limit) {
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
      host::fail_errno(err, path);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

void replace(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  FileSystem files(folder);
  FileReplacement replacement(files, FileReplacement::HostPath{folder / path.filename()});
  replacement.write(bytes);
  replacement.commit();
}

}  // namespace vela::path_files
