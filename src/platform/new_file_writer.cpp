#include "platform/new_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/error.h"
#include "platform/host_files.h"

namespace vela {
namespace fs = std::filesystem;

namespace {

// Each file's sync waits for a commit of the file system's journal and a
// cache flush of the device; a few at once share them, where one after
// another each waits for its own.
constexpr std::size_t helpers_at_most = 8;

}  // namespace

NewFileWriter::NewFileWriter(FileSystem& files, fs::path folder) : fs_(files), folder_(std::move(folder)) {}

NewFileWriter::~NewFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  helpers_.clear();  // joins them: a file being written is finished first
  for (const Job& job : jobs_) {
    if (!job.target.empty()) {
      if (!kept_) ::unlink(job.target.c_str());
    } else if (!job.temporary.empty()) {
      ::unlink(job.temporary.c_str());
    }
  }
}

NewFileWriter::Ticket NewFileWriter::write(std::string bytes) {
  std::lock_guard lock(mutex_);
  jobs_.emplace_back().bytes = std::move(bytes);
  if (helpers_.size() < helpers_at_most && helpers_.size() < jobs_.size() - next_job_)
    helpers_.emplace_back([this] { help(); });
  work_.notify_one();
  return jobs_.size() - 1;
}

void NewFileWriter::help() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || next_job_ < jobs_.size(); });
    // Files not started when the writer ends are never wanted.
    if (stopping_) return;
    Job& job = jobs_[next_job_++];
    lock.unlock();
    run(job);
    lock.lock();
    job.done = true;
    finished_.notify_all();
  }
}

void NewFileWriter::run(Job& job) {
  std::string pattern = (folder_ / ".NEW.XXXXXX").string();
  int fd = -1;
  try {
    fs_.check_fault(FileOp::open_for_writing, folder_);
    {
      // Creations in one folder wait for each other in the kernel, spinning
      // at first: here the helpers take turns asleep instead.
      std::lock_guard one_at_a_time(creating_);
      fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    }
    if (fd < 0) host::fail_errno(errno, folder_);
    const fs::path temporary = pattern;
    int err = ::fchmod(fd, host::new_file_mode()) != 0 ? errno : 0;
    if (!err) err = fs_.injected_fault(FileOp::write, temporary);
    if (!err) err = host::write_fully(fd, job.bytes.data(), job.bytes.size());
    // The data and the size are what a new file needs on the disk.
    if (!err && ::fdatasync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    fd = -1;
    if (err) {
      ::unlink(temporary.c_str());
      host::fail_errno(err, folder_);
    }
    job.temporary = temporary;
  } catch (...) {
    if (fd >= 0) {
      ::close(fd);
      ::unlink(pattern.c_str());
    }
    job.failure = std::current_exception();
  }
  std::string().swap(job.bytes);
}

void NewFileWriter::name(Ticket file, const fs::path& target) {
  fs::path temporary;
  {
    std::unique_lock lock(mutex_);
    require(file < jobs_.size(), code::bad_file_number);
    Job& job = jobs_[file];
    require(job.target.empty(), code::bad_file_number);
    finished_.wait(lock, [&] { return job.done; });
    if (job.failure) std::rethrow_exception(job.failure);
    temporary = job.temporary;
  }
  struct stat st{};
  host::existing_regular(target, st);
  fs_.check_fault(FileOp::replace, target);
  if (::rename(temporary.c_str(), target.c_str()) != 0) host::fail_errno(errno, target);
  std::lock_guard lock(mutex_);
  jobs_[file].target = target;
}

void NewFileWriter::sync_names() {
  if (int err = host::sync_folder(folder_)) host::fail_errno(err, folder_);
}

}  // namespace vela
