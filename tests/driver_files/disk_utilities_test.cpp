/*
 * Runs the disk utilities of the driver file program with typed keys: making a new data disk,
 * editing the note descriptions and showing the free space. The tests compare screen positions and
 * then the files left behind. Scripts in p are typed again from the start at every run(), so the
 * early stops check that nothing has been written yet. Another HeadlessPlatform on the same folder
 * shows what a later session finds. The drive number function is tested directly.
 */
#include "driver_files/disk_utilities.h"

#include "console/data_disk_screens.h"
#include "driver_files_fixture.h"

namespace vela::test {
namespace {

using driver_disk::fill;
using DiskUtilities = DriverFilesTest;

// The expected empty directory: blanks throughout, with a 0 at the start of the count field and
// another at 20, where the field for the last file number begins.
std::string fresh_directory() {
  std::string b(3232, ' ');
  b[0] = '0';
  b[20] = '0';
  return b;
}

TEST_F(DiskUtilities, NewDataDiskAsksTwiceThenWritesTheDirectory) {
  // The fixture has made a directory already. It has to go, or the check before the last ENTER
  // could not tell whether one was written too early.
  std::filesystem::remove(dir / "DRIVERS" / "BRAND.DAT");
  dir.write("DRIVERS/FILE1", "old model file");
  p.type("12\rq\r");
  run();
  EXPECT_EQ(p.text(4, 9, 64), "Making a new Data Disk will destroy all Data on the present File");
  EXPECT_EQ(p.text(14, 13, 56), "Do you wish to continue and make a New File Disk? (Y/N) ");
  EXPECT_EQ(p.text(14, 70, 1), "_");  // asked again after q
  p.type("y\r");
  run();
  EXPECT_EQ(p.row_trimmed(4), "");
  EXPECT_EQ(p.text(6, 8, 66), "Insert a blank, formatted diskette in your Driver Data Disk Drive.");
  EXPECT_EQ(p.text(12, 26, 30), "Press ENTER to make directory.");
  EXPECT_FALSE(dir.exists("DRIVERS/BRAND.DAT"));
  p.type("\r");
  run();
  EXPECT_EQ(p.text(14, 17, 48), "INITIALIZING BRAND NAME DIRECTORY FOR 100 BRANDS");
  EXPECT_EQ(p.text(16, 23, 35), "Directory successfully initialized.");
  EXPECT_EQ(p.row_trimmed(21).substr(0, 12), "To continue:");
  EXPECT_EQ(drivers("BRAND.DAT"), fresh_directory());
  EXPECT_EQ(drivers("FILE1"), "old model file");  // model files stay
  p.type("\r1\r");
  run();
  EXPECT_EQ(p.text(10, 30, 22), "NO BRANDS IN DIRECTORY");
}

TEST_F(DiskUtilities, NewDataDiskEscapeOrNoChangesNothing) {
  add_brands({"KEEP"});
  const std::string before = drivers("BRAND.DAT");
  // The two ways out are n at the question and ESCAPE after a yes, at the prompt to make the
  // directory.
  for (auto keys : {std::string("12\rn\r"), std::string("12\rY\r\x1b")}) {
    HeadlessPlatform one(dir.path());
    one.type(keys);
    run_headless(one, driver_files::run);
    EXPECT_EQ(one.row_trimmed(3), "        BRANDS  1.  List Brands");
    EXPECT_EQ(drivers("BRAND.DAT"), before);
  }
}

TEST_F(DiskUtilities, NoteDescriptionsBoxAndChanges) {
  p.type("13\r");
  run();
  EXPECT_EQ(p.text(5, 15, 52), "\xC9" + std::string(31, '\xCD') + "\xD1" + std::string(18, '\xCD') + "\xBB");
  EXPECT_EQ(p.text(6, 41, 19), " NOTE \xB3 DESCRIPTION");
  // The box runs from column 15 to 66, 1 + 31 + 1 + 18 + 1 = 52 characters, which puts the divider
  // in column 47.
  EXPECT_EQ(p.text(7, 15, 1) + p.text(7, 47, 1) + p.text(7, 66, 1), "\xCC\xD8\xB9");
  // The literal is split because C is a hex digit and would otherwise be read as part of \xB3.
  EXPECT_EQ(p.text(8, 19, 33), "Description of NOTE number 1\xB3" "Cone");
  EXPECT_EQ(p.text(9, 47, 11), "\xB3Magnet (g)");
  EXPECT_EQ(p.text(12, 47, 1), "\xCF");
  EXPECT_EQ(p.text(21, 1, 47), "Do you wish to change any descriptions? (Y/N) _");
  // Change 1, go up from 2 back to 1, clear 2, keep 3 and 4.
  p.type("y\r");
  for (int i = 0; i < 4; ++i) p.key(key::backspace);
  p.type("Diam (in)\r").key(key::up).type("\r");
  // Ten backspaces empty Magnet (g), as four did for Cone. The next two ENTERs store the blank
  // second description and pass the third.
  for (int i = 0; i < 10; ++i) p.key(key::backspace);
  p.type("\r\rBL (T m)\r");
  run();
  // Four fields of 12 characters; the two in the middle are blank.
  EXPECT_EQ(dir.read("VELA-DA1"), fill("Diam (in)", 12) + std::string(24, ' ') + fill("BL (T m)", 12));
  EXPECT_EQ(p.row_trimmed(3), "        BRANDS  1.  List Brands");
  // The model form labels the notes from the new descriptions at once.
  add_brands({"ACME"});
  HeadlessPlatform form(dir.path());
  form.type("6\r1\r");
  run_headless(form, driver_files::run);
  // Labels are right-aligned and end in column 49: nine characters start in 41, eight in 42.
  EXPECT_EQ(form.text(11, 41, 9), "Diam (in)");
  EXPECT_EQ(form.text(12, 40, 10), std::string(10, ' '));
  EXPECT_EQ(form.text(14, 42, 8), "BL (T m)");
}

TEST_F(DiskUtilities, NoteDescriptionsEscapeKeepsThemAndAMissingFileFails) {
  p.type("13\ry\rnew\r").key(key::escape);
  run();
  EXPECT_EQ(dir.read("VELA-DA1"), "Cone        Magnet (g)              ");
  std::filesystem::remove(dir / "VELA-DA1");
  HeadlessPlatform missing(dir.path());
  missing.key(key::enter).type("13\ry\r\r\r\r\r");
  run_headless(missing, driver_files::run);
  EXPECT_NE(missing.row_trimmed(9).find("ERROR CODE: 53."), std::string::npos);
  // The failed change must not leave a new file behind.
  EXPECT_FALSE(dir.exists("VELA-DA1"));
}

TEST_F(DiskUtilities, FreeSpaceNeedsTheDirectoryThenShowsTheFigure) {
  p.type("14\r");
  run();
  EXPECT_EQ(p.text(6, 17, 46), "If using floppy disks for DRIVER data storage,");
  EXPECT_EQ(p.text(13, 14, 33), "\xBA        Free Disk Space (bytes)\xB3");
  EXPECT_EQ(p.text(11, 46, 1), "\xD1");
  EXPECT_EQ(p.row_trimmed(21), "Press ENTER (\x11\xC4\xC4\xD9) key to continue");
  p.type("\r");
  run();
  std::string figure = p.text(13, 47, 18);
  ASSERT_EQ(figure[0], ' ');
  // The size depends on the machine, so the test asks only for a number above zero after the
  // leading blank.
  EXPECT_GT(std::stoull(figure.substr(1)), 0u);
  std::filesystem::remove(dir / "DRIVERS" / "BRAND.DAT");
  HeadlessPlatform missing(dir.path());
  missing.type("14\r\r");
  run_headless(missing, driver_files::run);
  EXPECT_NE(missing.row_trimmed(9).find("ERROR CODE: 53."), std::string::npos);
}

// The figure belongs to the file system of the location's own folder, also
// when the location has no drive letter or lies on another file system.
TEST_F(DiskUtilities, FreeSpaceAsksForTheLocationsOwnFolder) {
  std::filesystem::path outside = dir / "elsewhere";
  std::filesystem::create_directories(outside / "DISK");
  // The figure is shown only where a directory exists, so the outside folder needs one too.
  std::filesystem::copy_file(dir / "DRIVERS" / "BRAND.DAT", outside / "DISK" / "BRAND.DAT");
  const std::pair<std::string, std::filesystem::path> cases[] = {
      {"DRIVERS\\", dir / "DRIVERS"},
      {(outside / "DISK").string() + "/", outside / "DISK"},
  };
  for (const auto& [location, folder] : cases) {
    Configuration c = sample_configuration();
    c.driver_data_location = location;
    dir.write_configuration(c);
    HeadlessPlatform q(dir.path());
    std::vector<std::filesystem::path> asked;
    q.files().set_fault_hook([&](FileOp op, const std::filesystem::path& path) {
      if (op == FileOp::free_space) asked.push_back(path);
      // Zero lets the operation go ahead; the hook just records the folder asked for.
      return 0;
    });
    q.type("14\r\r");
    run_headless(q, driver_files::run);
    ASSERT_FALSE(asked.empty()) << location;
    // The same folder may be spelled in different ways, so both paths are brought to one form
    // first.
    EXPECT_EQ(std::filesystem::weakly_canonical(asked.front()), std::filesystem::weakly_canonical(folder))
        << location;
  }
}

TEST(DriveNumbers, FromTheLocation) {
  // The number is the letter's place in the alphabet in either case. Without a letter followed by
  // a colon it is 0, as for "b" and "1:".
  const std::pair<const char*, int> cases[] = {{"A:", 1}, {"b:DRIVERS\\", 2}, {"C:VELA\\", 3},
                                               {"DRIVERS\\", 0}, {"", 0}, {"b", 0}, {"1:", 0}};
  for (auto [location, drive] : cases) EXPECT_EQ(drive_number(location), drive) << location;
}

}  // namespace
}  // namespace vela::test
