// The least a durable import of many new files must do, for the import
// benchmark to compare with: copies every file of a folder into an empty
// one, each new file written, synced and closed by one of 8 threads (the
// import's number, taking turns at the creation as the import's do), then
// the new folder synced. No parsing, no checks, no temporary names.
// Usage: durable_copy FROM_DIR TO_DIR
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string read_file(const std::string& path) {
  std::string bytes;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

std::mutex creating;

bool write_synced(const std::string& path, const std::string& bytes) {
  int fd;
  {
    std::lock_guard one_at_a_time(creating);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fdatasync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: durable_copy FROM_DIR TO_DIR\n");
    return 2;
  }
  const std::string from = argv[1], to = argv[2];
  std::vector<std::string> names;
  if (DIR* d = ::opendir(from.c_str())) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    ::closedir(d);
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (std::size_t i; (i = next++) < names.size();)
      if (!write_synced(to + "/" + names[i], read_file(from + "/" + names[i]))) failed = true;
  };
  {
    std::vector<std::jthread> helpers;
    for (int t = 1; t < 8; ++t) helpers.emplace_back(work);
    work();
  }
  int folder = ::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || ::fsync(folder) != 0) failed = true;
  if (folder >= 0) ::close(folder);
  if (failed) std::perror("durable_copy");
  return failed ? 1 : 0;
}
