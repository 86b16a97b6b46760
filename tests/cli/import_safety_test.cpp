// An import and the other copies of the suite: a brand changed while the
// import reads its files, a kill at any point, a failure it sees, what a
// killed import leaves behind, and input without an end.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <streambuf>
#include <thread>

#include "cli/driver_import.h"
#include "cli_fixture.h"
#include "platform/file_system.h"
#include "platform/new_file_writer.h"
#include "shared/driver_disk/driver_disk.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the tool runs
// with the test's own environment.
extern char** environ;

namespace vela::test {
namespace {

namespace dd = driver_disk;
namespace fs = std::filesystem;

// The vela tool started as a process of its own, its standard input a pipe
// the test writes, its output in files.
class VelaProcess {
 public:
  // Output goes to files instead of pipes, so the tool cannot block on a full pipe while the test
  // is busy elsewhere.
  VelaProcess(const std::vector<std::string>& args, const fs::path& scratch) : out_(scratch / "out"), err_(scratch / "err") {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
    // The child must not keep the writing end: holding it open itself, it would never see the end
    // of its input.
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all = {VELA_TOOL};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, so that vector must be complete before this
    // loop and must outlive the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself, 0 for success. The result is looked at only
    // after the actions and the reading end are released.
    int failed = ::posix_spawn(&pid_, VELA_TOOL, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[0]);
    input_ = pipe_fds[1];
    if (failed) throw std::runtime_error("posix_spawn");
  }
  // Ends a process still waiting for input when a failed ASSERT leaves the test early. After
  // wait() pid_ is -1, so a number the system may have given to another process is not killed.
  ~VelaProcess() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // Polls until the process waits for its standard input.
  bool wait_reading_input() const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      // Linux shows here the number of the system call a process is blocked in, then its arguments
      // in hex. On x86-64 "0" is read, and "0x0" as first argument is standard input, so a read
      // from the CSV file does not match.
      std::ifstream syscall("/proc/" + std::to_string(pid_) + "/syscall");
      std::string number, fd;
      if (syscall >> number >> fd && number == "0" && fd == "0x0") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Not reached within 20 seconds; the caller's ASSERT then ends the test instead of letting it
    // hang.
    return false;
  }
  // Closing the pipe after the text is what gives the tool its end of input, so this can be called
  // only once and has to come before wait().
  void finish_input(const std::string& text) {
    ssize_t ignored = ::write(input_, text.data(), text.size());
    (void)ignored;
    ::close(input_);
    input_ = -1;
  }
  // Returns the exit status, or -1 if a signal ended the process. out() and err() are complete
  // only after this.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() const { return slurp(out_); }
  std::string err() const { return slurp(err_); }

 private:
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  pid_t pid_ = -1;
  int input_ = -1;
  fs::path out_, err_;
};

// The members are public because the replace functions in a test reach them through an
// ImportSafety&, which protected access from the test's derived class would not allow.
class ImportSafety : public ::testing::Test {
 public:
  ImportSafety() { dir.make_folder("DRIVERS"); }
  std::string location() const { return (dir / "DRIVERS").string(); }
  // A new DriverDisk for each call, working on the folder directly from the test process: it plays
  // the other copy of the suite.
  dd::DriverDisk disk() { return dd::DriverDisk(files, ""); }
  // in.csv lies beside DRIVERS, not in it, so it does not show up in names() or in the folder
  // comparisons.
  VelaRun import_csv(const std::string& csv, std::vector<std::string> extra = {}) {
    dir.write("in.csv", csv);
    std::vector<std::string> args = {"drivers", "import", (dir / "in.csv").string(), "--location", location()};
    args.insert(args.end(), extra.begin(), extra.end());
    return run_vela(args);
  }
  // Model files are numbered in the order the brands first appear in the CSV: the first gets
  // FILE1, the second FILE2.
  void make_disk(const std::string& csv) {
    ASSERT_EQ(run_vela({"drivers", "init", "--location", location()}).status, 0);
    ASSERT_EQ(import_csv(csv).status, 0);
  }
  std::set<std::string> names() const {
    std::set<std::string> n;
    for (const auto& [name, bytes] : folder_bytes(dir, "DRIVERS")) n.insert(name);
    return n;
  }

  // Must stay above `files`, whose initialiser uses it.
  ProgramDir dir;
  FileSystem files{dir / "DRIVERS"};
};

// The import is held at its second input, the disk is changed under it, and then it is let go. In
// the first two cases FILE1 exists again but belongs to YOUNG, so a check by file name alone would
// put XENO's models there.
TEST_F(ImportSafety, ABrandReplacedWhileAnImportReadsGetsNothingAndTheImportSaysSo) {
  struct Case {
    const char* what;
    std::function<void(ImportSafety&)> replace;
  };
  const Case cases[] = {
      {"files removed and a new disk made, whose first brand gets FILE1",
       [](ImportSafety& t) {
         // names() returns a set of its own, so removing files during the loop does not disturb
         // it.
         for (const std::string& name : t.names()) fs::remove(t.dir / "DRIVERS" / name);
         t.make_disk("brand,model\nyoung,y1\n");
       }},
      {"a new disk made over the old one in place, a brand added",
       [](ImportSafety& t) {
         dd::DriverDisk d = t.disk();
         d.initialise_directory();
         ASSERT_EQ(d.add_brand(dd::normalized_name("young")).file_name, "FILE1");
       }},
      {"the brand deleted, another added",
       [](ImportSafety& t) {
         dd::DriverDisk d = t.disk();
         ASSERT_EQ(d.delete_brand("FILE1"), dd::Change::done);
         d.add_brand(dd::normalized_name("young"));
       }},
  };
  for (const Case& c : cases) {
    for (const std::string& name : names()) fs::remove(dir / "DRIVERS" / name);
    make_disk("brand,model\nxeno,x1\n");
    dir.write("a.csv", "brand,model,fs\nxeno,x2,20\nxeno,x3,30\n");
    VelaProcess import({"drivers", "import", (dir / "a.csv").string(), "-", "--location", location()}, dir.path());
    // It has checked a.csv's models against XENO's model file and waits
    // for the rest of its input.
    ASSERT_TRUE(import.wait_reading_input()) << c.what;
    c.replace(*this);
    // Taken after the change: the import has to leave the other copy's disk exactly so. Even ZULU,
    // a new brand untouched by the change, must not be added.
    const std::map<std::string, std::string> replaced = folder_bytes(dir, "DRIVERS");
    import.finish_input("brand,model\nzulu,z1\n");
    EXPECT_EQ(import.wait(), 1) << c.what;
    EXPECT_EQ(import.out(), "") << c.what;
    EXPECT_EQ(import.err(), "vela: " + location() +
                                ": brand XENO no longer in Directory (another copy changed the disk meanwhile); "
                                "nothing imported\n")
        << c.what;
    EXPECT_EQ(folder_bytes(dir, "DRIVERS"), replaced) << c.what;
  }
}

// The import brings X2, X3 and Y2 while another copy adds X3 and X9. X3 is refused, the other two
// go in, and the one refusal makes the status 1.
TEST_F(ImportSafety, ModelsAnotherCopyAddsMeanwhileStayAndTheirNumbersAreHeldBack) {
  make_disk("brand,model\nxeno,x1\nyank,y1\n");
  // XENO's new file is made once its rows end, while the rest is read.
  dir.write("a.csv", "brand,model,fs\nxeno,x2,20\nxeno,x3,30\nyank,y2,40\n");
  VelaProcess import({"drivers", "import", (dir / "a.csv").string(), "-", "--location", location()}, dir.path());
  ASSERT_TRUE(import.wait_reading_input());
  dd::DriverDisk d = disk();
  // The other copy's X3 has no fs, while the CSV row gives 30; the value 0 checked below tells
  // which of the two was kept.
  dd::ModelRecord other;
  other.model_number = dd::normalized_name("x3");
  ASSERT_EQ(d.append_model("FILE1", other), dd::Change::done);
  other.model_number = dd::normalized_name("x9");
  ASSERT_EQ(d.append_model("FILE1", other), dd::Change::done);
  import.finish_input("brand,model\n");
  EXPECT_EQ(import.wait(), 1);
  EXPECT_EQ(import.err(), "vela: " + location() + ": model X3 added to brand XENO meanwhile; not imported\n");
  EXPECT_EQ(import.out(), "added 2, replaced 0, brands created 0, refused 1\n");
  dd::ModelFile xeno(d, "FILE1");
  ASSERT_EQ(xeno.count(), 4);
  std::vector<std::string> numbers;
  for (long k = 1; k <= 4; ++k) numbers.push_back(dd::trim_right(xeno.model_number(k)));
  // X2 comes last because the import adds to the file as it stands when writing, after the other
  // copy's two models.
  EXPECT_EQ(numbers, (std::vector<std::string>{"X1", "X3", "X9", "X2"}));
  EXPECT_EQ(xeno.value(2, dd::Field::fs), 0.0f);  // the other copy's X3
  EXPECT_EQ(dd::ModelFile(d, "FILE2").count(), 2);
}

// The disk as the programs read it: the directory and the model files its
// entries name.
std::map<std::string, std::string> named_files(const ProgramDir& dir, FileSystem& files) {
  dd::DriverDisk d(files, "");
  // Must come before BRAND.DAT is read below: reading the directory first finishes what a journal
  // still holds, and the bytes would otherwise be older than the model files. Files no entry names
  // are left out, so leftovers of a killed import make no difference here.
  std::vector<dd::BrandEntry> brands = d.read_brands();
  std::map<std::string, std::string> out = {{"BRAND.DAT", dir.read("DRIVERS/BRAND.DAT")}};
  for (const dd::BrandEntry& e : brands) out[e.file_name()] = dir.read("DRIVERS/" + e.file_name());
  return out;
}

cli::ImportedModel imported(std::string_view brand, std::string_view number, float fs_value) {
  cli::ImportedModel m;
  m.brand_name = dd::normalized_name(brand);
  m.record.model_number = dd::normalized_name(number);
  m.record.value(dd::Field::fs) = fs_value;
  return m;
}

// Runs an import of `models` with --replace on the disk at `location`,
// every file operation first passed to `hook`.
void run_import(const std::string& location, const std::vector<cli::ImportedModel>& models, FaultHook hook) {
  FileSystem fs(location);
  // The hook returns 0 to let an operation go ahead, or an error number to make it fail. An empty
  // hook, from nullptr, changes nothing.
  fs.set_fault_hook(std::move(hook));
  dd::DriverDisk d(fs, "");
  cli::DiskImport import(d, true);
  // All models are offered before anything is written. A refusal or a lost brand throws, so a bad
  // setup cannot pass for a finished import.
  for (const cli::ImportedModel& m : models)
    if (!import.offer(m).empty()) throw std::runtime_error("refused");
  if (import.write().gone_brand) throw std::runtime_error("gone");
}

// Round k restores the disk and kills a child process at its k-th file operation. The rounds go on
// until an import has fewer than k operations and runs to its end, so each operation has been a
// kill point once.
TEST_F(ImportSafety, AKillAtAnyPointLeavesTheDiskAsItWasOrWithTheWholeImport) {
  const std::string start = "brand,model,fs\nalpha,a1,10\nalpha,a2,11\nbeta,b1,12\n";
  struct Case {
    const char* what;
    std::vector<cli::ImportedModel> models;
    // The first case changes the model files of ALPHA and BETA and the directory, which must
    // switch together. With new brands only, the directory is the one file in use that changes, as
    // nothing names the new model files until then.
    bool journaled;  // more than one file in use changes
  };
  const Case cases[] = {
      {"models for two brands, one replaced, two new brands",
       {imported("alpha", "a3", 1), imported("alpha", "a1", 2), imported("beta", "b2", 3), imported("gamma", "g1", 4),
        imported("delta", "d1", 5)},
       true},
      {"new brands only", {imported("gamma", "g1", 4), imported("delta", "d1", 5), imported("delta", "d2", 6)}, false},
  };
  for (const Case& c : cases) {
    for (const std::string& name : names()) fs::remove(dir / "DRIVERS" / name);
    make_disk(start);
    // The bytes of the whole folder serve to restore it; the maps from named_files serve to judge
    // the result.
    const std::map<std::string, std::string> start_bytes = folder_bytes(dir, "DRIVERS");
    const std::map<std::string, std::string> before = named_files(dir, files);
    // An import without a kill, to learn what the whole result looks like. It changes the disk,
    // which each round below puts back.
    run_import(location(), c.models, nullptr);
    const std::map<std::string, std::string> after = named_files(dir, files);
    ASSERT_NE(before, after);

    int kept_old = 0, whole = 0, finished_by_next_run = 0;
    bool completed = false;
    // The bound stops a loop that never completes; `completed` then stays false and fails the
    // check after it.
    for (int k = 1; !completed && k < 1000; ++k) {
      // Files the last round left or added must go too, or the k-th operation would not be the
      // same point in the same import.
      for (const std::string& name : names()) fs::remove(dir / "DRIVERS" / name);
      for (const auto& [name, bytes] : start_bytes) dir.write("DRIVERS/" + name, bytes);
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      // The child leaves only through _exit or the signal, so it does not run the destructors of
      // its copy of the fixture or go on with the remaining tests.
      if (child == 0) {
        int calls = 0;
        try {
          run_import(location(), c.models, [&](FileOp, const fs::path&) {
            // The hook is called before the operation is done, so k = 1 leaves the disk untouched.
            // SIGKILL cannot be caught: no destructor gets to tidy up, just as in a real kill.
            if (++calls == k) ::raise(SIGKILL);
            return 0;
          });
        } catch (...) {
          ::_exit(3);
        }
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      // An exit means the import got through before operation k. Status 3, an exception in the
      // child, fails the next check.
      completed = WIFEXITED(status);
      ASSERT_TRUE(completed ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGKILL) << c.what << " kill " << k;
      // Has to be asked before named_files, whose reading of the directory finishes a pending
      // journal.
      if (NewFileWriter::pending(dir / "DRIVERS")) ++finished_by_next_run;
      // The next use of the disk (here: reading its directory) finishes
      // what the journal holds.
      std::map<std::string, std::string> now = named_files(dir, files);
      if (now == before) ++kept_old;
      else if (now == after) ++whole;
      else ADD_FAILURE() << c.what << ": a kill at file operation " << k << " left a part of the import";
      // The next import removes what the killed one left.
      ASSERT_EQ(import_csv("brand,model\nomega,o1\n").status, 0) << c.what << " kill " << k;
      // What remains must be the directory and files it names: no name with a leading dot, and no
      // model file without an entry.
      for (const std::string& name : names()) {
        EXPECT_NE(name[0], '.') << c.what << " kill " << k;
        EXPECT_TRUE(name == "BRAND.DAT" || named_files(dir, files).count(name)) << name << " after kill " << k;
      }
    }
    EXPECT_TRUE(completed) << c.what;
    EXPECT_GT(kept_old, 0) << c.what;
    EXPECT_GT(whole, 0) << c.what;
    // Shows that some kill fell where the journal was ready but not yet carried out, the state
    // this case is there to reach.
    if (c.journaled) {
      EXPECT_GT(finished_by_next_run, 0) << c.what;
    }
  }
}

// Unlike a kill, a failure leaves the import running, so it must clean up itself: the whole folder
// is compared, leftovers included. That is also why the disk needs no restoring between rounds.
TEST_F(ImportSafety, AFailureTheImportSeesLeavesEveryByteOfTheDisk) {
  make_disk("brand,model,fs\nalpha,a1,10\nbeta,b1,12\n");
  const std::map<std::string, std::string> before = folder_bytes(dir, "DRIVERS");
  const std::vector<cli::ImportedModel> models = {imported("alpha", "a2", 1), imported("beta", "b1", 2),
                                                 imported("gamma", "g1", 3)};
  // A full disk at each write of the import in turn: the new model files,
  // the directory, the journal.
  for (int n = 1;; ++n) {
    int writes = 0;
    int code = error_code_of([&] {
      // Counts only writes; when the n-th comes, it fails with ENOSPC and the others go ahead.
      run_import(location(), models, [&](FileOp op, const fs::path&) { return op == FileOp::write && ++writes == n ? ENOSPC : 0; });
    });
    if (code == 0) {
      // The first n without a failure is one more than the number of writes, so n > 4 means at
      // least four.
      EXPECT_GT(n, 4);  // three model files and the directory at least
      break;
    }
    // ENOSPC from the hook must come out of the import as this error code.
    EXPECT_EQ(code, 61) << "write " << n;
    EXPECT_EQ(folder_bytes(dir, "DRIVERS"), before) << "write " << n;
  }
}

TEST_F(ImportSafety, TheNextImportRemovesWhatAKilledOneLeft) {
  make_disk("brand,model\nalpha,a1\nbeta,b1\ngamma,g1\n");
  disk().delete_brand("FILE2");  // the directory has handed out 1 to 3
  // The bytes of a real model file, so that FILE2 below is a readable one that merely has no
  // entry.
  const std::string unnamed_below = dir.read("DRIVERS/FILE1");
  dir.write("DRIVERS/FILE2", unnamed_below);  // no entry names it; kept (its number was handed out)
  // 9 and 12 lie above 3, the highest number handed out, so no entry can ever have named these
  // files. That is what tells them from FILE2.
  dir.write("DRIVERS/FILE9", "a killed import's new model file");
  dir.write("DRIVERS/file12", "the same, another case");
  dir.write("DRIVERS/.NEW.abc123", "");  // a killed import's, held by no process
  dir.write("DRIVERS/.NEW.abc123.4", "temporary");
  dir.write("DRIVERS/.NEW.Qz09xy.1", "a temporary without its holder");
  VelaRun r = import_csv("brand,model\ndelta,d1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(names(), (std::set<std::string>{"BRAND.DAT", "FILE1", "FILE2", "FILE3", "FILE4"}));
  // DELTA gets the number after the highest handed out, although FILE2 is no longer in use by a
  // brand.
  EXPECT_EQ(dd::DriverDisk(files, "").read_brand_entry(3).model_file_name, dd::fill("FILE4", 12));
}

// A stream of zero bytes without an end.
class Zeros : public std::streambuf {
 protected:
  // Offers the same block again each time it is used up and never returns end of file. The 0
  // returned is the first character of the block, as underflow requires.
  int_type underflow() override {
    setg(block_, block_, block_ + sizeof block_);
    return 0;
  }

 private:
  char block_[1 << 16] = {};
};

// Only the limit ends this run; an import that read to the end of its input would not return.
TEST_F(ImportSafety, StandardInputHasTheLimitOfAFile) {
  make_disk("brand,model\nalpha,a1\n");
  const std::map<std::string, std::string> before = folder_bytes(dir, "DRIVERS");
  Zeros zeros;
  std::istream endless(&zeros);
  std::ostringstream out, err;
  std::vector<std::string> args = {"drivers", "import", "-", "--location", location()};
  // Called within the test process, with the stream in place of standard input, so no pipe has to
  // be fed.
  EXPECT_EQ(cli::run_vela(args, out, err, endless), 1);
  EXPECT_EQ(err.str(), "vela: standard input: larger than 512 MB, the most an import reads from one file\n");
  // The input is refused before anything of it reaches the disk.
  EXPECT_EQ(folder_bytes(dir, "DRIVERS"), before);
}

}  // namespace
}  // namespace vela::test
