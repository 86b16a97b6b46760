// The least a durable import must do, for the import benchmark to compare
// with: writes the files an import writes (copies of the files of a folder,
// each read whole at once) into another folder, each file's data sent to
// the disk as soon as it is written, then syncs them all (8 at a time, as
// many as the import's helper threads), then the folder. No reading of
// rows, no checks, no temporary names, no renames.
// Usage: durable_copy FROM_DIR TO_DIR [NAME...]   (every file of FROM_DIR
// when no names are given)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string read_file(const std::string& path) {
  std::string bytes;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st{};
  if (fd < 0 || ::fstat(fd, &st) != 0) return bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  for (ssize_t n; done < bytes.size() && (n = ::read(fd, bytes.data() + done, bytes.size() - done)) > 0;)
    done += static_cast<std::size_t>(n);
  bytes.resize(done);
  ::close(fd);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: durable_copy FROM_DIR TO_DIR [NAME...]\n");
    return 2;
  }
  const std::string from = argv[1], to = argv[2];
  std::vector<std::string> names(argv + 3, argv + argc);
  if (names.empty())
    if (DIR* d = ::opendir(from.c_str())) {
      while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
      ::closedir(d);
    }
  std::vector<std::string> contents;
  for (const std::string& name : names) contents.push_back(read_file(from + "/" + name));
  bool failed = false;
  std::vector<int> fds;
  for (std::size_t i = 0; i < names.size(); ++i) {
    int fd = ::open((to + "/" + names[i]).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, contents[i].data(), contents[i].size()) != static_cast<ssize_t>(contents[i].size()))
      failed = true;
    else
      ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    fds.push_back(fd);
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> sync_failed{false};
  auto sync_some = [&] {
    for (std::size_t i; (i = next++) < fds.size();)
      if (fds[i] < 0 || ::fdatasync(fds[i]) != 0) sync_failed = true;
  };
  {
    std::vector<std::jthread> helpers;
    for (int t = 1; t < 8; ++t) helpers.emplace_back(sync_some);
    sync_some();
  }
  for (int fd : fds)
    if (fd >= 0 && ::close(fd) != 0) failed = true;
  int folder = ::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || ::fsync(folder) != 0) failed = true;
  if (folder >= 0) ::close(folder);
  failed = failed || sync_failed;
  if (failed) std::perror("durable_copy");
  return failed ? 1 : 0;
}
