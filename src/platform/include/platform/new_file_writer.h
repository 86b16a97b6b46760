#pragma once
// New files written ahead of being put in place, for a caller that makes or
// replaces many files of one folder at once and learns their names only at
// the end (the model files and the directory of a driver data disk that an
// import changes). Each file's bytes go to a temporary file of the folder,
// written by helper threads while the caller goes on (and sent to the disk
// as each is written); put_in_place() then puts them all on the disk
// together and renames them onto their names as one change.
//
// The temporaries are hidden names no program takes for a data file:
// ".NEW.xxxxxx" is the writer's own file, locked while the writer lives, and
// ".NEW.xxxxxx.n" its temporaries. A writer that ends without putting its
// files in place removes them; those of a writer that was killed are
// removed by remove_leftovers(), which tells them by their unlocked holder.
//
// Several files replaced at once cannot change in one step, so their
// renames are written first to a journal (".VELA-JOURNAL", with a checksum
// of its own) and put on the disk: a writer killed after that point leaves
// the journal, and finish_pending() does the renames that are left. Before
// that point nothing was renamed.
//
//   NewFileWriter files(fs, folder);
//   auto a = files.write(bytes_a), b = files.write(bytes_b);  // returns at once
//   files.put_in_place({{a, folder / "FILE7"}}, {{b, folder / "BRAND.DAT"}});
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace vela {

class NewFileWriter {
 public:
  using Ticket = std::size_t;

  // The journal's name in the folder.
  static constexpr std::string_view journal_name = ".VELA-JOURNAL";

  NewFileWriter(FileSystem& fs, std::filesystem::path folder);
  // Waits for the files being written and removes those not put in place
  // (except those a journal left on the disk still names).
  ~NewFileWriter();
  NewFileWriter(const NewFileWriter&) = delete;
  NewFileWriter& operator=(const NewFileWriter&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // Starts a new file holding `bytes`, with the permissions `mode` (those of
  // a new file when not given).
  Ticket write(std::string bytes, std::optional<unsigned> mode = {});
  // The same for bytes that `make` puts together, on the helper thread that
  // writes them (a failure there is the file's failure).
  Ticket write_made(std::function<std::string()> make, std::optional<unsigned> mode = {});

  struct Placement {
    Ticket file;
    std::filesystem::path target;  // a name in the folder
  };
  // Waits until the files are written, puts them on the disk (several at
  // once; a temporary that is no longer the file written fails), then
  // renames each onto its target: first the `fresh` ones, names nothing
  // refers to yet (a regular file there is replaced), then the `in_use`
  // ones, files readers use, in the order given. A link or special file at
  // a target is refused (75) before anything is renamed. The fresh names
  // are on the disk before any file in use is replaced, and with more than
  // one file in use the renames go through the journal. A failure before
  // the journal is on the disk (a full disk while the files were written or
  // synced: 61) leaves every target as it was; one after it is finished by
  // the next finish_pending().
  void put_in_place(const std::vector<Placement>& fresh, const std::vector<Placement>& in_use);

  // Whether a journal is waiting in the folder.
  static bool pending(const std::filesystem::path& folder);
  // Does the renames a journal left in the folder still lists, then removes
  // it (a journal cut short was never acted on and is only removed). The
  // caller holds whatever keeps writers of the folder out. True when there
  // was a journal.
  static bool finish_pending(const FileSystem& fs, const std::filesystem::path& folder);
  // Removes the temporaries of writers that no longer run: those whose
  // holder no process has locked, and those without a holder.
  static void remove_leftovers(const std::filesystem::path& folder);

 private:
  struct Job {
    std::string bytes;
    std::function<std::string()> make;  // what makes the bytes, until it has
    unsigned mode = 0;
    std::filesystem::path temporary;  // empty until written, or after a failure
    std::exception_ptr failure;
    bool done = false;
    bool placed = false;
    bool journaled = false;  // named by a journal on the disk: left for finish_pending
    FileIdentity identity;   // the temporary written
  };
  Ticket add(Job job);
  void help();
  void run(Job& job, Ticket ticket);
  void make_holder();
  std::filesystem::path wait_for(Ticket file);
  // Puts the written files on the disk, several at once.
  void sync_all(const std::vector<Placement>& files);
  void rename_into(const Placement& p);

  FileSystem& fs_;
  std::filesystem::path folder_;
  std::filesystem::path holder_;
  int holder_fd_ = -1;
  std::mutex mutex_;
  std::mutex creating_;
  std::condition_variable work_, finished_;
  std::deque<Job> jobs_;  // by ticket; a deque keeps each job in its place
  std::size_t next_job_ = 0;
  bool stopping_ = false;
  std::vector<std::jthread> helpers_;
};

}  // namespace vela
