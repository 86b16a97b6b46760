#pragma once
// New files written ahead of being named, for a caller that makes many at
// once and learns their names only at the end (the model files of brands
// being imported, named under the directory's lock). Each file's bytes go to
// a temporary file of the folder, written and put on the disk by helper
// threads while the caller goes on; name() then gives a finished file its
// name and sync_names() puts the new names on the disk. The files stay only
// once the caller, having written what refers to them, says keep(): when the
// writer ends without it, every file it wrote is removed, named or not, so
// that a failure at any step leaves nothing behind.
//
//   NewFileWriter files(fs, folder);
//   auto a = files.write(bytes_a), b = files.write(bytes_b);  // returns at once
//   files.name(a, folder / "FILE7");                          // waits for a
//   files.name(b, folder / "FILE8");
//   files.sync_names();
//   ... write the file that names FILE7 and FILE8 ...
//   files.keep();
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace vela {

class NewFileWriter {
 public:
  using Ticket = std::size_t;

  NewFileWriter(FileSystem& fs, std::filesystem::path folder);
  // Waits for the files being written; removes those never named, and the
  // named ones too unless keep() was said.
  ~NewFileWriter();
  NewFileWriter(const NewFileWriter&) = delete;
  NewFileWriter& operator=(const NewFileWriter&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // Starts a new file holding `bytes`.
  Ticket write(std::string bytes);
  // Waits until the file is on the disk, then renames it to `target`, a
  // name in the folder, replacing a regular file there; a link or special
  // file there is refused (75). The file's own failure (a full disk: 61) is
  // thrown here.
  void name(Ticket file, const std::filesystem::path& target);
  // Waits until the names given so far are on the disk.
  void sync_names();
  // The files named so far stay when the writer ends.
  void keep() { kept_ = true; }

 private:
  struct Job {
    std::string bytes;
    std::filesystem::path temporary;  // empty until written, or after a failure
    std::filesystem::path target;     // empty until named
    std::exception_ptr failure;
    bool done = false;
  };
  void help();
  void run(Job& job);

  FileSystem& fs_;
  std::filesystem::path folder_;
  std::mutex mutex_;
  std::mutex creating_;
  std::condition_variable work_, finished_;
  std::deque<Job> jobs_;  // by ticket; a deque keeps each job in its place
  std::size_t next_job_ = 0;
  bool stopping_ = false;
  bool kept_ = false;
  std::vector<std::jthread> helpers_;
};

}  // namespace vela
