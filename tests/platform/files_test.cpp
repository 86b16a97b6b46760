#include <gtest/gtest.h>

#include <cerrno>

#include "platform/dos_names.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/text_files.h"
#include "support/program_dir.h"

namespace vela {
namespace {

using test::error_code_of;

TEST(DosNames, EightDotThreeRule) {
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
  EXPECT_TRUE(dos::matches_pattern("BOX1.GVR", "*.G*"));
  EXPECT_TRUE(dos::matches_pattern("box1.gsr", "*.G*"));
  EXPECT_FALSE(dos::matches_pattern("BOX1.TXT", "*.G*"));
  EXPECT_FALSE(dos::matches_pattern("BOX1", "*.G*"));
  EXPECT_TRUE(dos::matches_pattern("FILE7", "FILE?"));
  EXPECT_FALSE(dos::matches_pattern("FILE17", "FILE?"));
}

class Files : public ::testing::Test {
 protected:
  test::ProgramDir dir;
  FileSystem fs{dir.path()};
};

TEST_F(Files, LocationsMapToFoldersWithoutRegardToCase) {
  dir.make_folder("drivers");
  dir.write("drivers/Brand.Dat", "x");
  EXPECT_EQ(fs.resolve("DRIVERS\\BRAND.DAT"), dir / "drivers/Brand.Dat");
  EXPECT_EQ(fs.resolve("drivers\\brand.dat"), dir / "drivers/Brand.Dat");
  // A new file is created in upper case.
  EXPECT_EQ(fs.resolve("drivers\\file1"), dir / "drivers/FILE1");
  // A location without its back slash gives a different name, not an error,
  // as long as the name it makes is still a DOS name.
  EXPECT_EQ(fs.resolve("DRVBRAND.DAT"), dir / "DRVBRAND.DAT");
  EXPECT_EQ(error_code_of([&] { fs.resolve("DRIVERSBRAND.DAT"); }), 64);
  EXPECT_EQ(fs.resolve("BRAND.DAT"), dir / "BRAND.DAT");
}

TEST_F(Files, DriveLettersComeFromTheDriveTable) {
  dir.make_folder("floppy/VELA");
  dir.write("VELA.DRV", "A=floppy\r\nB=/nonexistent-folder\n");
  EXPECT_EQ(fs.resolve("A:BRAND.DAT"), dir / "floppy/BRAND.DAT");
  EXPECT_EQ(fs.resolve("a:vela\\x.dat"), dir / "floppy/VELA/X.DAT");
  EXPECT_EQ(fs.resolve("A:\\VELA\\X.DAT"), dir / "floppy/VELA/X.DAT");
  EXPECT_EQ(error_code_of([&] { fs.resolve("B:BRAND.DAT"); }), 71);  // its folder is missing
  EXPECT_EQ(error_code_of([&] { fs.resolve("C:BRAND.DAT"); }), 71);  // not in the table
}

TEST_F(Files, AbsoluteHostPathsAreAccepted) {
  dir.make_folder("abs");
  EXPECT_EQ(fs.resolve((dir / "abs").string() + "/brand.dat"), dir / "abs/BRAND.DAT");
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
    f.write(2, "ab");
    EXPECT_EQ(f.record_count(), 2);
    EXPECT_EQ(f.read(2), "ab  ");
    EXPECT_EQ(f.read(9), "    ");
    EXPECT_EQ(f.read(1), std::string(4, '\0'));  // a hole the host filled with zeros
  }
  EXPECT_EQ(dir.read("DATA.DAT").size(), 8u);
  RecordFile f(fs, "DATA.DAT", 4);
  EXPECT_EQ(error_code_of([&] { f.read(0); }), 63);
}

TEST_F(Files, FindListsMatchingNamesAndAFailingSearchEndsTheList) {
  dir.make_folder("G");
  for (const char* n : {"BOX1.GVR", "box2.gsr", "NOTE.TXT", "SUB.G"}) dir.write(std::string("G/") + n, "");
  dir.make_folder("G/FOLDER.GVR");
  std::filesystem::create_symlink(dir / "G" / "BOX1.GVR", dir / "G" / "LINK.GVR");
  auto names = fs.find("G\\", "*.G*");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"BOX1.GVR", "SUB.G", "box2.gsr"}));
  EXPECT_TRUE(fs.find("NONE\\", "*.*").empty());
  EXPECT_GT(fs.free_space("G\\"), 0u);
}

TEST_F(Files, TextItemsWithQuotedCommasAndCrLfLines) {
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
  EXPECT_EQ(dir.read("OUT.TXT"), "one\r\n\r\n");
}

TEST_F(Files, PrinterFailuresAreDeviceFaultOrOutOfPaper) {
  Printer printer(fs);
  printer.print_line("REPORT");
  printer.print_line("line 2");
  EXPECT_EQ(dir.read("PRINTER.TXT"), "REPORT\r\nline 2\r\n");
  fs.set_fault_hook([](FileOp op, const std::filesystem::path&) { return op == FileOp::write ? ENOSPC : 0; });
  EXPECT_EQ(error_code_of([&] { printer.print_line("x"); }), 27);
  fs.set_fault_hook([](FileOp op, const std::filesystem::path&) { return op == FileOp::open ? EACCES : 0; });
  EXPECT_EQ(error_code_of([&] { printer.print_line("x"); }), 25);
}

}  // namespace
}  // namespace vela
