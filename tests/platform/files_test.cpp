/*
 * Runs the file layer against a real program directory: DOS name rules, path resolution, record,
 * text and printer access, locks, and replacement that survives an interruption. Failures are
 * compared as the numeric codes that error_code_of takes from a callable. Host faults are
 * simulated through one hook on the shared FileSystem, which returns an errno or 0 for an
 * operation and stays set until it is replaced. Tests that must later succeed therefore clear it
 * first. Lock conflicts are staged by opening one file twice, in the same thread, a second thread
 * or a forked child.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <atomic>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "platform/dos_names.h"
#include "platform/end_signal.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/new_file_writer.h"
#include "platform/path_files.h"
#include "platform/printer.h"
#include "platform/text_files.h"
#include "support/program_dir.h"

namespace vela {
namespace {

using test::error_code_of;

// A name is one to eight characters, optionally followed by a dot and one to three more.
// ABCDEFGH.XYZ is the longest form accepted. An empty part on either side of the dot is refused,
// as .DAT and NAME. show, while bytes from 80h up are allowed.
TEST(DosNames, EightDotThreeRule) {
  // The literal \x01 is kept apart from the A because a hex escape takes in the hex digits that
  // follow it; joined, the two would be the single character 1Ah.
  const std::pair<const char*, bool> cases[] = {
      {"BRAND.DAT", true},   {"VELA-DA3", true},     {"brand.dat", true},  {"FILE12", true},
      {"ABCDEFGH.XYZ", true}, {"A", true},           {"ABCDEFGHI", false}, {"A.ABCD", false},
      {"A.B.C", false},      {"", false},            {".DAT", false},      {"A B", false},
      {"A*.DAT", false},     {"A?", false},          {"A\"B", false},      {"A+B", false},
      {"A,B", false},        {"A;B", false},         {"A=B", false},       {"A[B]", false},
      {"A|B", false},        {"A<B", false},         {"NAME.", false},     {"A/B", false},
      {"A\\B", false},       {"\x01" "A", false},    {"\x80\xE9", true},   {"~$#!.()", true},
  };
  for (auto [name, valid] : cases) EXPECT_EQ(dos::is_valid_name(name), valid) << name;
}

TEST(DosNames, WildcardPatterns) {
  // The pattern needs a dot and an extension starting with G, in either case, so BOX1 without an
  // extension does not match.
  EXPECT_TRUE(dos::matches_pattern("BOX1.GVR", "*.G*"));
  EXPECT_TRUE(dos::matches_pattern("box1.gsr", "*.G*"));
  EXPECT_FALSE(dos::matches_pattern("BOX1.TXT", "*.G*"));
  EXPECT_FALSE(dos::matches_pattern("BOX1", "*.G*"));
  EXPECT_TRUE(dos::matches_pattern("FILE7", "FILE?"));
  // A question mark stands for one character, and 17 is two.
  EXPECT_FALSE(dos::matches_pattern("FILE17", "FILE?"));
}

// GoogleTest builds a new fixture for each test, so neither files nor a fault hook carry over from
// one test to the next.
class Files : public ::testing::Test {
 protected:
  test::ProgramDir dir;
  // Declared after dir because members are initialised in declaration order and this one needs
  // dir's path.
  FileSystem fs{dir.path()};
};

TEST_F(Files, LocationsMapToFoldersWithoutRegardToCase) {
  dir.make_folder("drivers");
  dir.write("drivers/Brand.Dat", "x");
  // An existing entry is returned in its spelling on disk, since the host may tell cases apart and
  // would not open another spelling.
  EXPECT_EQ(fs.resolve("DRIVERS\\BRAND.DAT"), dir / "drivers/Brand.Dat");
  EXPECT_EQ(fs.resolve("drivers\\brand.dat"), dir / "drivers/Brand.Dat");
  // A new file is created in upper case.
  EXPECT_EQ(fs.resolve("drivers\\file1"), dir / "drivers/FILE1");
  // A location without its back slash gives a different name, not an error,
  // as long as the name it makes is still a DOS name.
  EXPECT_EQ(fs.resolve("DRVBRAND.DAT"), dir / "DRVBRAND.DAT");
  // Without the back slash the part before the dot is DRIVERSBRAND, 12 characters against the
  // limit of 8; DRVBRAND above has exactly 8 and passes.
  EXPECT_EQ(error_code_of([&] { fs.resolve("DRIVERSBRAND.DAT"); }), 64);
  EXPECT_EQ(fs.resolve("BRAND.DAT"), dir / "BRAND.DAT");
}

TEST_F(Files, DriveLettersComeFromTheDriveTable) {
  dir.make_folder("floppy/VELA");
  // One line ends in CR LF and the other in LF alone; A: resolves only if the CR is not taken as
  // part of the folder's name.
  dir.write("VELA.DRV", "A=floppy\r\nB=/nonexistent-folder\n");
  EXPECT_EQ(fs.resolve("A:BRAND.DAT"), dir / "floppy/BRAND.DAT");
  EXPECT_EQ(fs.resolve("a:vela\\x.dat"), dir / "floppy/VELA/X.DAT");
  // A back slash after the colon changes nothing: both forms start at the drive's folder.
  EXPECT_EQ(fs.resolve("A:\\VELA\\X.DAT"), dir / "floppy/VELA/X.DAT");
  EXPECT_EQ(error_code_of([&] { fs.resolve("B:BRAND.DAT"); }), 71);  // its folder is missing
  EXPECT_EQ(error_code_of([&] { fs.resolve("C:BRAND.DAT"); }), 71);  // not in the table
}

// A line names one letter, then "=", then the folder; any other line names
// no drive, even where a folder of the name it would give exists.
TEST_F(Files, MalformedDriveTableLinesNameNoDrive) {
  // These folders are what a careless split would arrive at: dropping two characters of AB=floppy
  // leaves =floppy, and dropping two of Afloppy leaves loppy. As they exist, a wrong reading would
  // resolve instead of failing with 71 for a missing folder.
  for (const char* folder : {"floppy", "loppy", "=floppy", "B=floppy"}) dir.make_folder(folder);
  const char* lines[] = {"Afloppy", "=floppy", "AB=floppy", "A=", "A"};
  for (const char* line : lines) {
    dir.write("VELA.DRV", std::string(line) + "\r\n");
    // Both letters are tried because AB=floppy could be misread as naming either one.
    for (const char* name : {"A:X.DAT", "B:X.DAT"})
      EXPECT_EQ(error_code_of([&] { fs.resolve(name); }), 71) << line << " " << name;
  }
  dir.write("VELA.DRV", "Afloppy\n=floppy\nAB=floppy\nB=floppy\n");
  EXPECT_EQ(fs.resolve("B:X.DAT"), dir / "floppy/X.DAT") << "a good line after bad ones";
}

TEST_F(Files, AbsoluteHostPathsAreAccepted) {
  dir.make_folder("abs");
  // The host folder is taken as given, but the last part still follows the DOS rule for a new file
  // and becomes upper case.
  EXPECT_EQ(fs.resolve((dir / "abs").string() + "/brand.dat"), dir / "abs/BRAND.DAT");
}

// Many names of one location found with one read of its folder come out
// as the name-by-name lookup gives them, refusals included.
TEST_F(Files, NamesResolvedTogetherMatchNamesResolvedOneByOne) {
  dir.make_folder("drivers");
  dir.make_folder("floppy/VELA");
  dir.write("VELA.DRV", "A=floppy\n");
  // file2 and FILE2 stand side by side, so an exact spelling must win over a match that ignores
  // case. File2, asked for below, matches neither exactly, and both lookups must then choose the
  // same file.
  for (const char* file : {"drivers/File1", "drivers/file2", "drivers/FILE2", "floppy/Brand.Dat",
                           "floppy/VELA/x.dat", "File1"})
    dir.write(file, "x");
  const std::vector<std::string> names = {"FILE1", "file2", "File2", "brand.dat", "X.DAT", "NEW3"};
  // DRV has no separator, so it becomes the start of the name: with FILE1 it gives DRVFILE1, just
  // within eight characters.
  const std::string locations[] = {"", "drivers\\", "DRIVERS/", "A:", "a:vela\\", "DRV",
                                   (dir / "drivers").string() + "/"};
  for (const std::string& location : locations) {
    std::vector<std::filesystem::path> one_by_one;
    for (const std::string& name : names) one_by_one.push_back(fs.resolve(location + name));
    EXPECT_EQ(fs.resolve_names(location, names), one_by_one) << location;
  }
  EXPECT_EQ(fs.resolve_names("drivers\\", {"file2", "FILE2"}),
            (std::vector<std::filesystem::path>{dir / "drivers/file2", dir / "drivers/FILE2"}));
  // With no names to look up, even a missing folder is no error.
  EXPECT_TRUE(fs.resolve_names("NOFOLDER\\", {}).empty());
  // One bad name refuses the whole call, whether it comes first or last.
  const std::pair<std::vector<std::string>, int> refusals[] = {
      {{"FILE1", "TOOLONGNAME"}, 64}, {{"..", "FILE1"}, 64}, {{"FILE1", "A*"}, 64}};
  for (const auto& [bad, code] : refusals)
    EXPECT_EQ(error_code_of([&] { fs.resolve_names("drivers\\", bad); }), code) << bad[1];
  EXPECT_EQ(error_code_of([&] { fs.resolve_names("NOFOLDER\\", {"FILE1"}); }), 76);
  EXPECT_EQ(error_code_of([&] { fs.resolve_names("C:", {"FILE1"}); }), 71);
  EXPECT_EQ(error_code_of([&] { fs.resolve_names((dir / "none").string() + "/", {"FILE1"}); }), 76);
}

TEST_F(Files, BadNamesNeverReachTheHost) {
  for (const char* name : {"BRAND.DATA", "A.B.C", "TOOLONGNAME", "X*", "DRIVERS\\", "", "1:X"})
    EXPECT_EQ(error_code_of([&] { fs.resolve(name); }), 64) << name;
  EXPECT_EQ(error_code_of([&] { fs.resolve("NOFOLDER\\X.DAT"); }), 76);
}

TEST_F(Files, MissingFilesAndHostFaultsBecomeErrorCodes) {
  EXPECT_EQ(error_code_of([&] { fs.require_file("VELA-DA3"); }), 53);
  EXPECT_EQ(error_code_of([&] { fs.read_all("VELA-DA3"); }), 53);
  dir.write("VELA-DA3", "x");
  fs.require_file("vela-da3");
  const std::pair<int, int> faults[] = {{EACCES, 75}, {EROFS, 70}, {ENOSPC, 61}, {ENOENT, 53},
                                        {ENOTDIR, 76}, {EIO, 57},  {ENOMEDIUM, 71}};
  for (auto [err, code] : faults) {
    // Before C++20 a lambda cannot capture a structured binding by name, so err is copied into the
    // hook. Only writes fail, so the opening of the record file succeeds and the code comes from
    // the write.
    fs.set_fault_hook([err = err](FileOp op, const std::filesystem::path&) {
      return op == FileOp::write ? err : 0;
    });
    EXPECT_EQ(error_code_of([&] { RecordFile(fs, "VELA-DA3", 128).write(1, "y"); }), code) << err;
    EXPECT_EQ(error_code_of([&] { fs.write_all("OTHER", "y"); }), code) << err;
  }
  EXPECT_EQ(dir.read("VELA-DA3"), "x");
}

TEST_F(Files, ARecordFileThatCannotBeWrittenIsReadAndRefusesWritesForItsReason) {
  dir.write("VELA-DA3", "abcd");
  for (auto [err, code] : {std::pair{EACCES, 75}, {EROFS, 70}, {EPERM, 75}}) {
    fs.set_fault_hook([err = err](FileOp op, const std::filesystem::path&) {
      // Only opening for writing fails. The constructor must then fall back to reading and keep
      // the reason, which the first write reports.
      return op == FileOp::open_for_writing ? err : 0;
    });
    RecordFile f(fs, "VELA-DA3", 4);
    EXPECT_EQ(f.read(1), "abcd") << err;
    EXPECT_EQ(error_code_of([&] { f.write(1, "wxyz"); }), code) << err;
  }
  EXPECT_EQ(dir.read("VELA-DA3"), "abcd");
}

TEST_F(Files, RecordsPastTheEndReadAsBlanks) {
  {
    RecordFile f(fs, "DATA.DAT", 4);
    EXPECT_EQ(f.read(1), "    ");
    // Record 2 starts at byte (2 - 1) * 4 = 4, so bytes 0 to 3 are filled with blanks and the text
    // is padded to four. The file is then 8 bytes long, which counts as two records.
    f.write(2, "ab");
    EXPECT_EQ(f.record_count(), 2);
    EXPECT_EQ(f.read(2), "ab  ");
    EXPECT_EQ(f.read(9), "    ");
    EXPECT_EQ(f.read(1), "    ");  // the gap is written as it read before
  }
  EXPECT_EQ(dir.read("DATA.DAT"), "    ab  ");
  RecordFile f(fs, "DATA.DAT", 4);
  // Record numbers start at 1.
  EXPECT_EQ(error_code_of([&] { f.read(0); }), 63);
}

TEST_F(Files, ARecordCutShortReadsTheSameBeforeAndAfterTheFileGrows) {
  // The zeros are built by count because a plain literal converted to a string would end at its
  // first zero. The padding is a whole record long, and a missing byte takes the padding byte at
  // its own offset.
  const std::string padding = std::string("  ") + std::string(4, '\0') + "  ";  // texts, numbers, texts
  dir.write("DATA.DAT", std::string("HEADER..") + "ab");  // record 2 cut after two bytes
  RecordFile f(fs, "DATA.DAT", 8, LockMode::none, padding);
  const std::string before = f.read(2);
  EXPECT_EQ(before, "ab" + padding.substr(2));
  EXPECT_EQ(f.read(3), padding);
  // Record 4 starts at byte 24 and the file has 10 bytes, so the write first fills 14: the last 6
  // of record 2 and all 8 of record 3. Filling with plain blanks would change what the zero bytes
  // in the middle read as.
  f.write(4, "RECORD 4");
  EXPECT_EQ(f.read(2), before);
  EXPECT_EQ(f.read(3), padding);
  EXPECT_EQ(dir.read("DATA.DAT"), "HEADER..ab" + padding.substr(2) + padding + "RECORD 4");
}

// What may stand at a data file's name instead of a regular file.
enum class Impostor { link_to_file, dangling_lower_case_link, pipe, folder };

// The test names and the printed parameter say what stands at the name.
std::string impostor_name(Impostor i) {
  switch (i) {
    case Impostor::link_to_file: return "link_to_file";
    case Impostor::dangling_lower_case_link: return "dangling_lower_case_link";
    case Impostor::pipe: return "pipe";
    case Impostor::folder: return "folder";
  }
  return "unknown";
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Impostor.
void PrintTo(Impostor i, std::ostream* os) { *os << impostor_name(i); }

// Files brings the directory and the file system, WithParamInterface brings GetParam; TEST_P needs
// both in one class.
class FilesAtAnImpostor : public Files, public ::testing::WithParamInterface<Impostor> {
 protected:
  // Puts the impostor at DATA.DAT (or data.dat); the victim lies outside the
  // program directory's reach.
  void SetUp() override {
    dir.write("VICTIM", "precious");
    const std::filesystem::path at = dir / "DATA.DAT";
    switch (GetParam()) {
      case Impostor::link_to_file: std::filesystem::create_symlink(dir / "VICTIM", at); break;
      case Impostor::dangling_lower_case_link:
        // The target NEW does not exist, so a write that followed the link would create it. The
        // link's name is in lower case, so the lookup must also notice it when asked for DATA.DAT
        // instead of making a second entry.
        std::filesystem::create_symlink(dir / "NEW", dir / "data.dat");
        break;
      // A plain open of a pipe waits for its other end, and nothing here opens that, so a use that
      // did not refuse the pipe could hang.
      case Impostor::pipe: ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); break;
      case Impostor::folder: dir.make_folder("DATA.DAT"); break;
    }
  }
};

TEST_P(FilesAtAnImpostor, EveryUseIsRefusedWithAccessErrorBeforeAnythingIsWritten) {
  const std::pair<const char*, std::function<void()>> uses[] = {
      {"require_file", [&] { fs.require_file("DATA.DAT"); }},
      {"read_all", [&] { fs.read_all("DATA.DAT"); }},
      {"read_start", [&] { fs.read_start("DATA.DAT", 10); }},
      {"text reader", [&] { TextReader in(fs, "DATA.DAT"); }},
      {"record file", [&] { RecordFile(fs, "DATA.DAT", 4).write(1, "evil"); }},
      {"write_all", [&] { fs.write_all("DATA.DAT", "evil"); }},
      {"remove", [&] { fs.remove("DATA.DAT"); }},
      {"text writer", [&] {
         TextWriter out(fs, "DATA.DAT");
         out.write_line("evil");
         out.close();
       }},
  };
  for (const auto& [name, use] : uses) EXPECT_EQ(error_code_of(use), 75) << name;
  EXPECT_EQ(dir.read("VICTIM"), "precious");
  EXPECT_FALSE(dir.exists("NEW"));
  // Although an entry stands there, exists counts it as no file.
  EXPECT_FALSE(fs.exists("DATA.DAT"));
  // Nothing was left behind by the refused replacements, and the impostor stays.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // The two are VICTIM and the impostor itself.
  EXPECT_EQ(entries, 2);
}

// The generator gives readable test names; GoogleTest requires them to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FilesAtAnImpostor,
                         ::testing::Values(Impostor::link_to_file, Impostor::dangling_lower_case_link,
                                           Impostor::pipe, Impostor::folder),
                         [](const auto& info) { return impostor_name(info.param); });

TEST_F(Files, ALocationThatIsALinkToAFolderIsUsed) {
  dir.make_folder("elsewhere");
  std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "DRIVERS");
  // Only a link in the file's own place is refused; one that serves as the location is followed.
  fs.write_all("DRIVERS\\X.DAT", "data");
  EXPECT_EQ(dir.read("elsewhere/X.DAT"), "data");
  EXPECT_EQ(fs.read_all("drivers\\x.dat"), "data");
  EXPECT_EQ(fs.find("DRIVERS\\", "*.*"), std::vector<std::string>{"X.DAT"});
}

TEST_F(Files, AHugeSparseFileIsNeverHeldWhole) {
  dir.write("HUGE.DAT", "start");
  // Extending by truncate leaves a hole, so 3 GiB take almost no disk space. The LL suffix is
  // needed because 3 << 30 does not fit a 32-bit int.
  ASSERT_EQ(::truncate((dir / "HUGE.DAT").c_str(), 3LL << 30), 0);
  auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(error_code_of([&] { fs.read_all("HUGE.DAT"); }), 7);
  EXPECT_EQ(fs.read_start("HUGE.DAT", 8), std::string("start") + std::string(3, '\0'));
  TextReader text(fs, "HUGE.DAT");
  EXPECT_EQ(text.read_item().substr(0, 5), "start");
  // The limit covers all three readers together: the refusal, the eight-byte start and the text
  // item must come without going through the 3 GiB.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
}

TEST_F(Files, ALargeFileReadInPiecesIsItsBytesInOrder) {
  // Sizes around the pieces the readers share: one, a few with a short
  // last one, none at all.
  for (std::size_t size : {std::size_t{0}, std::size_t{1000}, (std::size_t{5} << 20) + 123, std::size_t{13} << 20}) {
    std::string bytes(size, '\0');
    std::uint32_t x = 12345;
    // A fixed generator gives the same bytes on every run, and pieces swapped or shifted would
    // show. The multiplication wraps at 32 bits; the top byte is used because the low bits of such
    // a generator repeat after few steps.
    for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    dir.write("big.csv", bytes);
    // The comparison is made inside EXPECT_TRUE so that a failure does not print megabytes of
    // bytes.
    EXPECT_TRUE(path_files::read_large(dir / "big.csv", size).view() == bytes) << size;
  }
  // The file still has the loop's last size, 13 MiB, so a limit one byte lower must refuse it.
  EXPECT_EQ(error_code_of([&] { path_files::read_large(dir / "big.csv", (std::size_t{13} << 20) - 1); }), 7);
  EXPECT_EQ(error_code_of([&] { path_files::read_large(dir / "missing.csv", 100); }), 53);
  std::filesystem::create_symlink(dir / "big.csv", dir / "link.csv");
  EXPECT_EQ(error_code_of([&] { path_files::read_large(dir / "link.csv", std::size_t{16} << 20); }), 75);
}

TEST_F(Files, AFailedReplacementLeavesTheOldFileAndNoTemporary) {
  dir.write("VELA-DA3", "old contents");
  ::chmod((dir / "VELA-DA3").c_str(), 0600);
  // The faults strike at different stages: filling the new file, renaming it over the old one, and
  // opening it at all.
  const std::pair<FileOp, int> faults[] = {{FileOp::write, ENOSPC}, {FileOp::replace, EIO},
                                           {FileOp::open_for_writing, EACCES}};
  for (auto [op, err] : faults) {
    fs.set_fault_hook([op = op, err = err](FileOp o, const std::filesystem::path&) { return o == op ? err : 0; });
    EXPECT_EQ(error_code_of([&] { fs.write_all("VELA-DA3", std::string(200000, 'n')); }), code_for_errno(err));
    EXPECT_EQ(dir.read("VELA-DA3"), "old contents");
  }
  fs.set_fault_hook(nullptr);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // VELA-DA3 is the one entry; a temporary left by any of the three failures would raise the
  // count.
  EXPECT_EQ(entries, 1);
  fs.write_all("VELA-DA3", "new");
  EXPECT_EQ(dir.read("VELA-DA3"), "new");
  struct stat st{};
  ASSERT_EQ(::stat((dir / "VELA-DA3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the old file's permissions
}

// The names in a folder, hidden ones too.
std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename());
  return names;
}

TEST_F(Files, NewFilesArePutInPlaceTogetherAndNothingElseStays) {
  dir.write("OLD.A", "old a");
  dir.write("OLD.B", "old b");
  ::chmod((dir / "OLD.B").c_str(), 0600);
  std::set<std::string> before = names_in(dir.path());
  {
    // The inner scope ends the writer's life before the folder is listed, because the temporary of
    // the ticket that is never placed has to be gone by then.
    NewFileWriter files(fs, dir.path());
    std::vector<NewFileWriter::Ticket> fresh;
    for (int i = 1; i <= 12; ++i) fresh.push_back(files.write("models " + std::to_string(i)));
    NewFileWriter::Ticket a = files.write("new a"), b = files.write("new b", 0600u);
    NewFileWriter::Ticket unused = files.write("never placed");
    (void)unused;
    std::vector<NewFileWriter::Placement> placements;
    // Placed from 12 down to 1, the reverse of the order written, so contents must follow the
    // ticket and not the position. Ticket i - 1 still goes to FILE i.
    for (int i = 12; i >= 1; --i) placements.push_back({fresh[static_cast<std::size_t>(i - 1)], dir / ("FILE" + std::to_string(i))});
    // The first list holds targets that are new names, the second those that replace existing
    // files.
    files.put_in_place(placements, {{a, dir / "OLD.A"}, {b, dir / "OLD.B"}});
    // Ticket a has been placed already, so a second placement is refused.
    EXPECT_EQ(error_code_of([&] { files.put_in_place({{a, dir / "FILE13"}}, {}); }), code::bad_file_number);
  }
  std::set<std::string> after = names_in(dir.path());
  for (const std::string& name : before) after.erase(name);
  EXPECT_EQ(after.size(), 12u);  // FILE1 to FILE12, no temporary file and no journal
  EXPECT_EQ(dir.read("FILE12"), "models 12");
  EXPECT_EQ(dir.read("OLD.A"), "new a");
  EXPECT_EQ(dir.read("OLD.B"), "new b");
  struct stat st{};
  ASSERT_EQ(::stat((dir / "OLD.B").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((dir / "FILE3").c_str(), &st), 0);
  // The process mask can be read only by setting it, so it is set to 0 and put straight back. With
  // a mask of 022 the new file has 0644, with 077 it has 0600.
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask);
}

TEST_F(Files, AFailureBeforeTheJournalLeavesEveryFileAsItWas) {
  dir.write("IN.USE", "old");
  dir.write("ALSO.OLD", "old too");
  // The link points to a name that does not exist here; it must be refused as a target all the
  // same.
  std::filesystem::create_symlink(dir / "VELA-DA3", dir / "LINKED");
  const std::set<std::string> before = names_in(dir.path());
  // The hook sets what fails, fresh_target is the name asked for the first new file, and code is
  // the error that put_in_place must report.
  struct Case {
    const char* what;
    FaultHook hook;
    std::string fresh_target;
    int code;
  };
  const Case cases[] = {
      {"a full disk while one file is written",
       [writes = 0](FileOp op, const std::filesystem::path&) mutable { return op == FileOp::write && ++writes == 3 ? ENOSPC : 0; },
       "NEW1", code_for_errno(ENOSPC)},
      {"the journal cannot be written",
       [](FileOp op, const std::filesystem::path& p) { return op == FileOp::write && p.filename() == NewFileWriter::journal_name ? ENOSPC : 0; },
       "NEW1", code_for_errno(ENOSPC)},
      {"a link at a target", nullptr, "LINKED", code::path_file_access},
  };
  for (const Case& c : cases) {
    fs.set_fault_hook(c.hook);
    {
      NewFileWriter files(fs, dir.path());
      std::vector<NewFileWriter::Ticket> t;
      // These calls stand outside error_code_of, so a write that fails must not throw here; the
      // error has to be kept until put_in_place.
      for (int i = 0; i < 4; ++i) t.push_back(files.write(std::string(70000, 'm')));
      EXPECT_EQ(error_code_of([&] {
                  files.put_in_place({{t[0], dir / c.fresh_target}, {t[1], dir / "NEW2"}},
                                     {{t[2], dir / "IN.USE"}, {t[3], dir / "ALSO.OLD"}});
                }),
                c.code)
          << c.what;
    }
    // The writer is destroyed with the fault still active, so its cleaning up must work under it;
    // the hook is cleared only afterwards.
    fs.set_fault_hook(nullptr);
    EXPECT_EQ(names_in(dir.path()), before) << c.what;
    EXPECT_EQ(dir.read("IN.USE"), "old");
    EXPECT_EQ(dir.read("ALSO.OLD"), "old too");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINKED"));
  }
}

TEST_F(Files, RenamesLeftAfterTheJournalAreFinishedByTheNextRun) {
  dir.write("IN.USE", "old");
  dir.write("ALSO.OLD", "old too");
  const std::set<std::string> before = names_in(dir.path());
  // The second rename fails, as if the writer were killed there.
  fs.set_fault_hook([renames = 0](FileOp op, const std::filesystem::path&) mutable {
    // The first rename puts FRESH in place and the second, that of IN.USE, fails. By then the
    // journal is written, so the remaining work can still be completed.
    return op == FileOp::replace && ++renames == 2 ? EIO : 0;
  });
  {
    NewFileWriter files(fs, dir.path());
    NewFileWriter::Ticket fresh = files.write("fresh"), a = files.write("new"), b = files.write("new too");
    // The caller still gets the error, but unlike a failure before the journal, this one must keep
    // the temporaries, as the journal refers to them.
    EXPECT_EQ(error_code_of([&] { files.put_in_place({{fresh, dir / "FRESH"}}, {{a, dir / "IN.USE"}, {b, dir / "ALSO.OLD"}}); }),
              code_for_errno(EIO));
  }
  fs.set_fault_hook(nullptr);
  EXPECT_TRUE(NewFileWriter::pending(dir.path()));
  EXPECT_EQ(dir.read("FRESH"), "fresh");
  EXPECT_EQ(dir.read("IN.USE"), "old");  // not yet

  EXPECT_TRUE(NewFileWriter::finish_pending(fs, dir.path()));
  // Comes after finish_pending, which needs the temporaries that the journal names; this call
  // deletes those of writers no longer running.
  NewFileWriter::remove_leftovers(dir.path());
  EXPECT_EQ(dir.read("IN.USE"), "new");
  EXPECT_EQ(dir.read("ALSO.OLD"), "new too");
  std::set<std::string> expected = before;
  expected.insert("FRESH");
  EXPECT_EQ(names_in(dir.path()), expected);
  // False means that there was no journal to deal with. The incomplete journal below gives true
  // although nothing is renamed.
  EXPECT_FALSE(NewFileWriter::finish_pending(fs, dir.path()));

  // A journal cut short was never acted on: it is only removed.
  dir.write(std::string(NewFileWriter::journal_name), "VELA journal 1\n.NEW.abcdef.1\tIN.USE\n");
  // The temporary that the journal names does exist, so only the journal's incompleteness keeps
  // its contents out of IN.USE.
  dir.write(".NEW.abcdef.1", "half");
  EXPECT_TRUE(NewFileWriter::finish_pending(fs, dir.path()));
  EXPECT_EQ(dir.read("IN.USE"), "new");
  NewFileWriter::remove_leftovers(dir.path());
  EXPECT_EQ(names_in(dir.path()), expected);
}

TEST_F(Files, LeftoversOfWritersThatNoLongerRunAreRemoved) {
  dir.write(".NEW.dead01", "");       // a killed writer's holder, locked by nobody
  dir.write(".NEW.dead01.3", "m");    // and its temporary
  dir.write(".NEW.gone02.1", "m");    // a temporary whose holder is gone
  dir.write(".NEW.kept.txt", "not one of ours");
  const std::set<std::string> before = names_in(dir.path());
  // This writer lives to the end of the test, so its holder stays locked while the leftovers are
  // removed.
  NewFileWriter running(fs, dir.path());
  running.write("m");
  std::set<std::string> live = names_in(dir.path());
  NewFileWriter::remove_leftovers(dir.path());
  std::set<std::string> after = names_in(dir.path());
  EXPECT_FALSE(after.count(".NEW.dead01"));
  EXPECT_FALSE(after.count(".NEW.dead01.3"));
  EXPECT_FALSE(after.count(".NEW.gone02.1"));
  EXPECT_TRUE(after.count(".NEW.kept.txt"));
  // The running writer's holder is kept (its temporary too, once written).
  for (const std::string& name : live)
    if (!before.count(name) && name.rfind(".NEW.", 0) == 0 && name.size() == 11) {
      // A holder's name is .NEW. and six characters, 5 + 6 = 11, while a temporary such as
      // .NEW.dead01.3 is longer. The size test above thus picks out the holder alone.
      EXPECT_TRUE(after.count(name)) << name;
    }
}

// Polls until thread `tid` of this process sleeps between two tries of a lock.
void wait_until_sleeping(pid_t tid) {
  for (;;) {
    // The kernel gives the number of the system call that the thread is blocked in as the first
    // word. It is a snapshot, so the file is opened again for each look.
    std::ifstream syscall("/proc/self/task/" + std::to_string(tid) + "/syscall");
    std::string number;
    // The numbers are those of x86-64. A waiter that sleeps has already opened the file and failed
    // to lock it, which is the moment the test needs.
    if (syscall >> number && (number == "35" || number == "230")) return;  // nanosleep, clock_nanosleep
    std::this_thread::yield();
  }
}

TEST_F(Files, AFileReplacedWhileItsLockIsAwaitedIsOpenedAnew) {
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    std::string seen;
    int code;
  };
  const Case cases[] = {
      {"replaced whole", [&] { fs.write_all("FILE1", "new model file"); }, "new model file", 0},
      {"removed", [&] { fs.remove("FILE1"); }, "", code::file_not_found},
  };
  for (const Case& c : cases) {
    dir.write("FILE1", "old model file");
    // Held in an optional so that the lock can be released at a chosen moment, by reset.
    std::optional<RecordFile> holder;
    holder.emplace(fs, "FILE1", 4, LockMode::exclusive);
    std::string seen;
    int code = 0;
    // Atomic because the main thread polls it while the waiter sets it; 0 means not yet started.
    // The plain variables seen and code are read only after the join.
    std::atomic<pid_t> tid{0};
    std::thread waiter([&] {
      tid = ::gettid();
      code = error_code_of([&] {
        RecordFile waiting(fs, "FILE1", 4, LockMode::exclusive);
        // Four records of 4 bytes ask for 16, but the new file has 14: just the stored bytes come
        // back, without padding.
        seen = waiting.read_stored(1, 4);
      });
    });
    while (!tid) std::this_thread::yield();
    wait_until_sleeping(tid);  // it waits for the old file's lock
    c.meanwhile();
    // The waiter can now lock the file it opened, but the name no longer leads to that file. It
    // must notice this and open the name again, which finds the new contents or, after the
    // removal, nothing.
    holder.reset();
    waiter.join();
    EXPECT_EQ(seen, c.seen) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
  }
}

TEST_F(Files, AnEndSignalWhileALockIsAwaitedEndsTheProgramAtOnce) {
  dir.write("BRAND.DAT", "x");
  RecordFile holder(fs, "BRAND.DAT", 32, LockMode::exclusive);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As a program of the suite takes its end signals.
    struct sigaction end{};
    end.sa_handler = [](int sig) { end_signal::note(sig); };
    sigemptyset(&end.sa_mask);
    ::sigaction(SIGTERM, &end, nullptr);
    // Far longer than the two seconds allowed below, so running out of patience cannot pass for
    // the signal's effect.
    fs.set_lock_wait_ms(30000);
    // Sent only once the handler is installed. A signal before that would kill the child by
    // default action, and WIFEXITED would be false.
    ssize_t ignored = ::write(ready[1], "r", 1);
    (void)ignored;
    try {
      // If the wait ends in any way other than by the signal, the child leaves with status 0,
      // which the parent tells apart from 143.
      RecordFile waiting(fs, "BRAND.DAT", 32, LockMode::exclusive);
    } catch (...) {
    }
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  auto sent = std::chrono::steady_clock::now();
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  auto took = std::chrono::steady_clock::now() - sent;
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_TRUE(WIFEXITED(status));
  // The shell's convention for a program ended by a signal: 128 + 15 = 143, here as an ordinary
  // exit status.
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_LT(took, std::chrono::seconds(2));
}

TEST_F(Files, RewritingARecordKeepsTheRestOfTheFile) {
  // A missing file is an error here and is not created, unlike when a RecordFile is opened and
  // written.
  EXPECT_EQ(error_code_of([&] { rewrite_record(fs, "VELA-DA1", 4, 1, "x"); }), 53);
  dir.write("VELA-DA1", "abcdefghij");
  // The text is cut to the record's 4 bytes, so the exclamation mark is dropped and does not run
  // into record 2.
  rewrite_record(fs, "VELA-DA1", 4, 1, "WXYZ!");
  EXPECT_EQ(dir.read("VELA-DA1"), "WXYZefghij");
  // Record 4 starts at byte 12 and the file ends at 10, so two blanks bridge the gap before the
  // padded text.
  rewrite_record(fs, "VELA-DA1", 4, 4, "rec");
  EXPECT_EQ(dir.read("VELA-DA1"), "WXYZefghij  rec ");
}

TEST_F(Files, ALockHeldByAnotherCopyIsWaitedForThenRefused) {
  dir.write("BRAND.DAT", "x");
  dir.make_folder("GRAPHS");
  // Keeps the refusals quick; each one below waits this long first.
  fs.set_lock_wait_ms(50);
  {
    RecordFile holder(fs, "BRAND.DAT", 32, LockMode::exclusive);
    // Two opens conflict even within one process, which lets this test play both copies.
    EXPECT_EQ(error_code_of([&] { RecordFile(fs, "BRAND.DAT", 32, LockMode::shared); }), code::held_by_another_copy);
    EXPECT_EQ(error_code_of([&] { RecordFile(fs, "BRAND.DAT", 32, LockMode::exclusive); }), code::held_by_another_copy);
    RecordFile unlocked(fs, "BRAND.DAT", 32);  // a plain open does not wait
  }
  {
    RecordFile reader(fs, "BRAND.DAT", 32, LockMode::shared);
    RecordFile other_reader(fs, "BRAND.DAT", 32, LockMode::shared);
    EXPECT_EQ(error_code_of([&] { RecordFile(fs, "BRAND.DAT", 32, LockMode::exclusive); }), code::held_by_another_copy);
  }
  // Succeeds because both readers have gone with their scope; the unnamed object gives its own
  // lock back at once.
  RecordFile(fs, "BRAND.DAT", 32, LockMode::exclusive);
  {
    FolderLock holder(fs, "GRAPHS\\", LockMode::exclusive);
    EXPECT_EQ(error_code_of([&] { FolderLock(fs, "GRAPHS\\", LockMode::exclusive); }), code::held_by_another_copy);
  }
  FolderLock again(fs, "GRAPHS\\", LockMode::exclusive);
  EXPECT_EQ(error_code_of([&] { FolderLock(fs, "NONE\\", LockMode::shared); }), 76);
}

TEST_F(Files, FindListsMatchingNamesAndAFailingSearchEndsTheList) {
  dir.make_folder("G");
  for (const char* n : {"BOX1.GVR", "box2.gsr", "NOTE.TXT", "SUB.G"}) dir.write(std::string("G/") + n, "");
  dir.make_folder("G/FOLDER.GVR");
  std::filesystem::create_symlink(dir / "G" / "BOX1.GVR", dir / "G" / "LINK.GVR");
  // The folder FOLDER.GVR and the link LINK.GVR match the pattern too but are left out: only
  // regular files are listed.
  auto names = fs.find("G\\", "*.G*");
  // The host lists a folder in no set order. Upper case sorts before lower case, so box2.gsr comes
  // last.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"BOX1.GVR", "SUB.G", "box2.gsr"}));
  // A missing folder gives an empty list here, where resolving a name in it gives 76.
  EXPECT_TRUE(fs.find("NONE\\", "*.*").empty());
  EXPECT_GT(fs.free_space("G\\"), 0u);
}

TEST_F(Files, TextItemsWithQuotedCommasAndCrLfLines) {
  // The cases in order: a comma inside quotes belongs to the item, blanks after a plain item are
  // dropped, blanks before a quote are skipped, and a quote never closed ends with its line.
  dir.write("NEWS", "\"Hello, world\",plain item  \r\n  \"unterminated, quote\r\nlast\r\n");
  TextReader in(fs, "NEWS");
  EXPECT_EQ(in.read_item(), "Hello, world");
  EXPECT_EQ(in.read_item(), "plain item");
  EXPECT_EQ(in.read_item(), "unterminated, quote");
  EXPECT_EQ(in.read_item(), "last");
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(error_code_of([&] { in.read_item(); }), 62);

  {
    TextWriter out(fs, "OUT.TXT");
    out.write_line("one");
    out.write_line("");
    out.close();
  }
  // Lines end in CR LF, and an empty line is those two bytes alone.
  EXPECT_EQ(dir.read("OUT.TXT"), "one\r\n\r\n");
}

TEST_F(Files, PrinterFailuresAreDeviceFaultOrOutOfPaper) {
  Printer printer(fs);
  printer.print_line("REPORT");
  printer.print_line("line 2");
  // The printer object is still alive, so a printed line must reach the file without waiting for
  // it to be closed.
  EXPECT_EQ(dir.read("PRINTER.TXT"), "REPORT\r\nline 2\r\n");
  fs.set_fault_hook([](FileOp op, const std::filesystem::path&) { return op == FileOp::write ? ENOSPC : 0; });
  // On the printer a full disk counts as out of paper, 27, where an ordinary file gives 61.
  EXPECT_EQ(error_code_of([&] { printer.print_line("x"); }), 27);
  fs.set_fault_hook([](FileOp op, const std::filesystem::path&) { return op == FileOp::open ? EACCES : 0; });
  // The printer existed before this fault was set, so print_line itself must open its output for
  // the fault to be met; it becomes 25 and not the 75 of a file.
  EXPECT_EQ(error_code_of([&] { printer.print_line("x"); }), 25);
}

}  // namespace
}  // namespace vela
