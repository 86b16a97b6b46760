#include "platform/new_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/error.h"
#include "platform/host_files.h"

namespace vela {
namespace fs = std::filesystem;

namespace {

// Files are written by a few helpers at once. Each file's sync waits for
// the device (and on some file systems writes the folder again, which every
// new name changes): the files are put on the disk together once they are
// all written, a few at once so that they share the device's cache
// flushes, their data already on its way since each was written.
constexpr std::size_t helpers_at_most = 8;

constexpr std::string_view temporary_prefix = ".NEW.";
// mkostemp's six characters after the prefix make a holder's name.
constexpr std::size_t holder_name_length = temporary_prefix.size() + 6;
constexpr std::string_view journal_first_line = "VELA journal 1\n";
// A journal lists one line per file; more than this is not one.
constexpr std::size_t journal_limit = std::size_t{64} << 20;

bool is_holder_name(std::string_view name) {
  return name.size() == holder_name_length && name.substr(0, temporary_prefix.size()) == temporary_prefix &&
         name.find('.', temporary_prefix.size()) == std::string_view::npos;
}

// FNV-1a, 64 bits: tells a journal cut short from a whole one.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string checksum_line(std::string_view body) { return "end " + std::to_string(checksum(body)) + "\n"; }

// The renames a journal lists, or nothing when it is not whole.
std::optional<std::vector<std::pair<std::string, std::string>>> parse_journal(std::string_view text) {
  std::size_t last = text.rfind("end ", text.size() < 4 ? 0 : text.size() - 1);
  if (text.empty() || text.back() != '\n' || last == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(0, last);
  if (text.substr(last) != checksum_line(body)) return std::nullopt;
  if (body.substr(0, journal_first_line.size()) != journal_first_line) return std::nullopt;
  body.remove_prefix(journal_first_line.size());
  std::vector<std::pair<std::string, std::string>> renames;
  while (!body.empty()) {
    std::size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    std::size_t tab = line.find('\t');
    if (end == std::string_view::npos || tab == std::string_view::npos) return std::nullopt;
    std::string from(line.substr(0, tab)), to(line.substr(tab + 1));
    // Names in the folder only.
    for (const std::string& name : {from, to})
      if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return std::nullopt;
    if (from.substr(0, temporary_prefix.size()) != temporary_prefix) return std::nullopt;
    renames.emplace_back(std::move(from), std::move(to));
    body.remove_prefix(end + 1);
  }
  return renames;
}

void sync_folder_or_fail(const fs::path& folder) {
  if (int err = host::sync_folder(folder)) host::fail_errno(err, folder);
}

std::vector<std::string> folder_names(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  return names;
}

}  // namespace

NewFileWriter::NewFileWriter(FileSystem& files, fs::path folder) : fs_(files), folder_(std::move(folder)) {}

NewFileWriter::~NewFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  helpers_.clear();  // joins them: a file being written is finished first
  for (const Job& job : jobs_)
    if (!job.placed && !job.journaled && !job.temporary.empty()) ::unlink(job.temporary.c_str());
  if (holder_fd_ >= 0) {
    ::unlink(holder_.c_str());
    ::close(holder_fd_);
  }
}

void NewFileWriter::make_holder() {
  fs_.check_fault(FileOp::open_for_writing, folder_);
  for (;;) {
    std::string pattern = (folder_ / (std::string(temporary_prefix) + "XXXXXX")).string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) host::fail_errno(errno, folder_);
    // Locked at once; a cleaner that took it for a dead writer's before
    // that has removed it, and another name is taken.
    struct stat opened{}, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::lstat(pattern.c_str(), &named) == 0 && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
      holder_ = pattern;
      holder_fd_ = fd;
      return;
    }
    ::close(fd);
  }
}

NewFileWriter::Ticket NewFileWriter::write(std::string bytes, std::optional<unsigned> mode) {
  Job job;
  job.bytes = std::move(bytes);
  job.mode = mode ? *mode : static_cast<unsigned>(host::new_file_mode());
  return add(std::move(job));
}

NewFileWriter::Ticket NewFileWriter::write_made(std::function<std::string()> make, std::optional<unsigned> mode) {
  Job job;
  job.make = std::move(make);
  job.mode = mode ? *mode : static_cast<unsigned>(host::new_file_mode());
  return add(std::move(job));
}

NewFileWriter::Ticket NewFileWriter::add(Job job) {
  std::lock_guard lock(mutex_);
  if (holder_fd_ < 0) make_holder();
  jobs_.push_back(std::move(job));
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
    Ticket ticket = next_job_++;
    Job& job = jobs_[ticket];
    lock.unlock();
    run(job, ticket);
    lock.lock();
    job.done = true;
    finished_.notify_all();
  }
}

void NewFileWriter::run(Job& job, Ticket ticket) {
  const fs::path temporary = holder_.string() + "." + std::to_string(ticket);
  int fd = -1;
  try {
    if (job.make) {
      job.bytes = job.make();
      // What it read is no longer needed from here.
      job.make = nullptr;
    }
    fs_.check_fault(FileOp::open_for_writing, folder_);
    {
      // Creations in one folder wait for each other in the kernel, spinning
      // at first: here the helpers take turns asleep instead.
      std::lock_guard one_at_a_time(creating_);
      fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  static_cast<mode_t>(job.mode));
    }
    if (fd < 0) host::fail_errno(errno, folder_);
    int err = ::fchmod(fd, static_cast<mode_t>(job.mode)) != 0 ? errno : 0;
    if (!err) err = fs_.injected_fault(FileOp::write, temporary);
    if (!err) err = host::write_fully(fd, job.bytes.data(), job.bytes.size());
    if (err) {
      ::close(fd);
      fd = -1;
      ::unlink(temporary.c_str());
      host::fail_errno(err, folder_);
    }
    // Its data goes to the disk from now on; sync_all waits for it, on the
    // file opened again (the files an import writes are many).
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    struct stat st{};
    err = ::fstat(fd, &st) != 0 ? errno : 0;
    job.identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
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
      ::unlink(temporary.c_str());
    }
    job.failure = std::current_exception();
  }
  job.make = nullptr;
  std::string().swap(job.bytes);
}

fs::path NewFileWriter::wait_for(Ticket file) {
  std::unique_lock lock(mutex_);
  require(file < jobs_.size() && !jobs_[file].placed, code::bad_file_number);
  Job& job = jobs_[file];
  finished_.wait(lock, [&] { return job.done; });
  if (job.failure) std::rethrow_exception(job.failure);
  return job.temporary;
}

void NewFileWriter::rename_into(const Placement& p) {
  const fs::path temporary = jobs_[p.file].temporary;
  fs_.check_fault(FileOp::replace, p.target);
  if (::rename(temporary.c_str(), p.target.c_str()) != 0) host::fail_errno(errno, p.target);
  std::lock_guard lock(mutex_);
  jobs_[p.file].placed = true;
}

void NewFileWriter::sync_all(const std::vector<Placement>& files) {
  // The data and the size are what a new file needs on the disk.
  std::atomic<std::size_t> next{0};
  std::vector<int> errors(files.size(), 0);
  auto sync_some = [&] {
    for (std::size_t i; (i = next++) < files.size();) {
      const Job& job = jobs_[files[i].file];
      // The file written, as long as its name still holds it.
      int fd = ::open(job.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      struct stat st{};
      if (fd < 0 || ::fstat(fd, &st) != 0 ||
          FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)} != job.identity) {
        errors[i] = fd < 0 ? errno : ESTALE;
        if (fd >= 0) ::close(fd);
        continue;
      }
      if (::fdatasync(fd) != 0) errors[i] = errno;
      if (::close(fd) != 0 && !errors[i]) errors[i] = errno;
    }
  };
  {
    std::vector<std::jthread> others;
    for (std::size_t t = 1; t < std::min(helpers_at_most, files.size()); ++t) others.emplace_back(sync_some);
    sync_some();
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (errors[i]) host::fail_errno(errors[i], folder_);
}

void NewFileWriter::put_in_place(const std::vector<Placement>& fresh, const std::vector<Placement>& in_use) {
  std::vector<Placement> all(fresh);
  all.insert(all.end(), in_use.begin(), in_use.end());
  for (const Placement& p : all) {
    wait_for(p.file);
    require(p.target.parent_path() == folder_, code::path_not_found);
    struct stat st{};
    host::existing_regular(p.target, st);
  }
  sync_all(all);
  if (in_use.size() > 1) {
    std::string journal(journal_first_line);
    for (const Placement& p : all)
      journal += jobs_[p.file].temporary.filename().string() + "\t" + p.target.filename().string() + "\n";
    journal += checksum_line(journal);
    const fs::path path = folder_ / std::string(journal_name);
    int fd = host::open_regular(path, O_WRONLY | O_CREAT | O_TRUNC);
    int err = fs_.injected_fault(FileOp::write, path);
    if (!err) err = host::write_fully(fd, journal.data(), journal.size());
    if (!err && ::fdatasync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err) err = host::sync_folder(folder_);
    if (err) {
      ::unlink(path.c_str());
      host::fail_errno(err, path);
    }
    // From here on the journal finishes what this writer does not.
    {
      std::lock_guard lock(mutex_);
      for (const Placement& p : all) jobs_[p.file].journaled = true;
    }
    for (const Placement& p : all) rename_into(p);
    sync_folder_or_fail(folder_);
    ::unlink(path.c_str());
    return;
  }
  try {
    for (const Placement& p : fresh) rename_into(p);
    if (!fresh.empty() && !in_use.empty()) sync_folder_or_fail(folder_);
    for (const Placement& p : in_use) rename_into(p);
  } catch (...) {
    // Nothing referred to the fresh names yet: they go again.
    for (const Placement& p : fresh)
      if (jobs_[p.file].placed) ::unlink(p.target.c_str());
    throw;
  }
  sync_folder_or_fail(folder_);
}

bool NewFileWriter::pending(const fs::path& folder) {
  struct stat st{};
  return ::lstat((folder / std::string(journal_name)).c_str(), &st) == 0;
}

bool NewFileWriter::finish_pending(const FileSystem& files, const fs::path& folder) {
  const fs::path path = folder / std::string(journal_name);
  struct stat st{};
  if (!host::existing_regular(path, st)) return false;
  std::string text;
  {
    int fd = host::open_regular(path, O_RDONLY);
    text.resize(std::min(static_cast<std::size_t>(st.st_size), journal_limit));
    std::size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(done);
  }
  if (auto renames = parse_journal(text)) {
    for (const auto& [from, to] : *renames) {
      const fs::path temporary = folder / from, target = folder / to;
      struct stat t{};
      if (!host::existing_regular(temporary, t)) continue;  // renamed before
      host::existing_regular(target, t);
      files.check_fault(FileOp::replace, target);
      if (::rename(temporary.c_str(), target.c_str()) != 0) host::fail_errno(errno, target);
    }
    sync_folder_or_fail(folder);
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) host::fail_errno(errno, path);
  return true;
}

void NewFileWriter::remove_leftovers(const fs::path& folder) {
  std::vector<std::string> names = folder_names(folder);
  std::set<std::string> live_holders, all_holders;
  for (const std::string& name : names) {
    if (!is_holder_name(name)) continue;
    all_holders.insert(name);
    const fs::path holder = folder / name;
    int fd = ::open(holder.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      live_holders.insert(name);  // its writer runs
      ::close(fd);
      continue;
    }
    // A dead writer's: its temporaries, then the holder itself, while it is
    // locked here.
    for (const std::string& other : names)
      if (other.size() > name.size() + 1 && other.compare(0, name.size() + 1, name + ".") == 0)
        ::unlink((folder / other).c_str());
    ::unlink(holder.c_str());
    ::close(fd);
  }
  // Temporaries whose holder is gone.
  for (const std::string& name : names) {
    if (name.size() <= holder_name_length || name.compare(0, temporary_prefix.size(), temporary_prefix) != 0 ||
        name[holder_name_length] != '.')
      continue;
    std::string holder = name.substr(0, holder_name_length);
    if (!is_holder_name(holder) || all_holders.count(holder)) continue;
    struct stat st{};
    if (::lstat((folder / name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink((folder / name).c_str());
  }
}

}  // namespace vela
