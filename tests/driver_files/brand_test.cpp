/*
 * Runs the driver file program without a display and checks adding, renaming, deleting and listing
 * brands, both on the screen and in the DRIVERS files. The script in p keeps growing: each run()
 * starts the program afresh and types it from the first key, while the disk keeps what earlier
 * runs wrote. A second run() therefore suits a script whose repeated part stored nothing;
 * otherwise a test opens another HeadlessPlatform on the same folder. Brands needed beforehand are
 * mostly written straight through disk.
 */
#include "driver_files_fixture.h"

namespace vela::test {
namespace {

using driver_disk::fill;
using Brands = DriverFilesTest;

TEST_F(Brands, AddingWritesTheEntryTheHeaderAndAnEmptyModelFile) {
  p.type("2\racme\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.row_trimmed(1).substr(0, 24), "ONLINE: Add a Brand Name");
  EXPECT_EQ(p.row_trimmed(4), "Enter New Brand Name (20 Chrs max):   acme");
  EXPECT_EQ(p.row_trimmed(6), "Searching for duplicate brand name in directory...");
  EXPECT_EQ(p.row_trimmed(8), "Brand name, ACME is stored on file disk as FILE1");
  EXPECT_EQ(p.row_trimmed(23), "Press ENTER to add another Brand, ESCAPE to Driver File Maintenance Menu");
  std::string b = drivers("BRAND.DAT");
  // The directory consists of 32-byte records, a field of 20 and one of 12. The header and room
  // for 100 brands make 101 * 32 = 3232.
  ASSERT_EQ(b.size(), 3232u);
  EXPECT_EQ(b.substr(0, 64), fill(" 1", 20) + fill("1", 12) + fill("ACME", 20) + fill("FILE1", 12));
  EXPECT_EQ(drivers("FILE1"), driver_disk::encode_model_header(0));
}

TEST_F(Brands, ANameHoldingAQuoteIsRefusedWithTheBellAndEditedAgain) {
  p.type("2\r12\" WOOFERS\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.last().bells(), 1);
  EXPECT_EQ(p.row_trimmed(4), "Enter New Brand Name (20 Chrs max):   12\" WOOFERS_");
  EXPECT_EQ(disk.read_directory_header().brand_count, 0);
  // Nine of the eleven characters go, which leaves 12 without the quote. The refused name stored
  // nothing, so the next run can type it all again.
  for (int i = 0; i < 9; ++i) p.key(key::backspace);
  p.type(" IN WOOFERS\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(disk.read_brand_entry(1).name(), "12 IN WOOFERS");
}

TEST_F(Brands, DuplicatesIgnoreLetterCaseButNotLeadingBlanks) {
  add_brands({"ACME"});
  p.type("2\rAcMe\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.row_trimmed(8), "Brand Already in Directory");
  EXPECT_EQ(p.row_trimmed(23).substr(0, 27), "To continue: press ENTER (\x11");
  EXPECT_EQ(disk.read_directory_header().brand_count, 1);
  HeadlessPlatform again(dir.path());
  // The leading blank makes this a different name, so it gets an entry and a file of its own.
  again.type("2\r acme\r");
  run_headless(again, driver_files::run);
  EXPECT_EQ(again.row_trimmed(8), "Brand name,  ACME is stored on file disk as FILE2");
  EXPECT_EQ(disk.read_brand_entry(2).brand_name, fill(" ACME", 20));
}

TEST_F(Brands, FileNumbersAreNeverReusedAfterADeletion) {
  // Add three brands in one round of choice 2, delete the second, add one more.
  p.type("2\ra\r\rb\r\rc\r").key(key::escape);
  // Deleting entry 2 moves C up into its place, but C keeps FILE3. The next number comes from the
  // last one given out, not from the count, which would lead to FILE3 again.
  p.type("4\r2\ry\r").key(key::escape);
  p.type("2\rd\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.row_trimmed(8), "Brand name, D is stored on file disk as FILE4");
  std::vector<driver_disk::BrandEntry> brands = disk.read_brands();
  ASSERT_EQ(brands.size(), 3u);
  EXPECT_EQ(brands[0].file_name(), "FILE1");
  EXPECT_EQ(brands[1].name(), "C");
  EXPECT_EQ(brands[2].file_name(), "FILE4");
  EXPECT_FALSE(dir.exists("DRIVERS/FILE2"));
  EXPECT_TRUE(dir.exists("DRIVERS/FILE3"));
}

TEST_F(Brands, ANewFileNumberIsAboveEveryNumberTheEntriesUse) {
  add_brands({"ALPHA", "BETA"});
  // Give FILE2 a model, so that creating an empty file over it would be noticed.
  disk.append_model("FILE2", model("W8"));
  const std::string beta_models = drivers("FILE2");
  for (const char* damaged : {"", "x", "1"}) {  // no digits, or a number below the entries'
    // With "1" as the last number, adding one would give FILE2, which BETA already uses. The
    // numbers in the entries must win and lead to FILE3.
    disk.write_directory_header(" 2", damaged);
    HeadlessPlatform q(dir.path());
    q.type("2\rgamma\r");
    run_headless(q, driver_files::run);
    EXPECT_EQ(q.row_trimmed(8), "Brand name, GAMMA is stored on file disk as FILE3") << damaged;
    EXPECT_EQ(drivers("FILE2"), beta_models) << damaged;
    HeadlessPlatform del(dir.path());
    // Remove GAMMA again, so that the next damaged header also meets two brands and a free FILE3.
    del.type("4\r3\ry\r");
    run_headless(del, driver_files::run);
  }
}

TEST_F(Brands, DeleteAsksAndOnlyYesDeletes) {
  add_brands({"ALPHA"});
  // Neither the arrow key nor x answers the question; it stays open until n.
  p.type("4\r1\r").key(key::up).type("x\rn\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.row_trimmed(4), "Do you really want to delete the brand name ALPHA");
  EXPECT_EQ(p.row_trimmed(6), "and all the associated model data in this brand? (Y/N) n");
  EXPECT_EQ(p.row_trimmed(23), "Press ENTER to delete another Brand, ESCAPE to Driver File Maintenance Menu");
  EXPECT_EQ(disk.read_directory_header().brand_count, 1);
  // Deleting the only brand leaves " 0" and the old file number; the same
  // name can be added again.
  HeadlessPlatform again(dir.path());
  again.type("4\r1\rY\r").key(key::escape).type("2\ralpha\r");
  run_headless(again, driver_files::run);
  EXPECT_EQ(again.row_trimmed(8), "Brand name, ALPHA is stored on file disk as FILE2");
  EXPECT_FALSE(dir.exists("DRIVERS/FILE1"));
}

TEST_F(Brands, RenamingChecksEveryEntryAndKeepsTheModelFile) {
  add_brands({"ALPHA", "BETA"});
  // The first two names are refused, BETA as the entry's own name and ALPHA as another entry's.
  // After each, ENTER leads back to a new name for the same brand.
  p.type("3\r2\rbeta\r\ralpha\r\rgamma\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.row_trimmed(4), "Old brand name: BETA");
  EXPECT_EQ(p.row_trimmed(10), "Changing brand name...");
  EXPECT_EQ(p.row_trimmed(23), "Press ENTER to change another Brand, ESCAPE to Driver File Maintenance Menu");
  EXPECT_EQ(disk.read_brand_entry(2).brand_name, fill("GAMMA", 20));
  EXPECT_EQ(disk.read_brand_entry(2).file_name(), "FILE2");
  EXPECT_EQ(disk.read_directory_header().count_text, fill(" 2", 20));
}

TEST_F(Brands, RenamingToItsOwnNameIsADuplicate) {
  add_brands({"ALPHA"});
  p.type("3\r1\rAlpha\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.row_trimmed(10), "Brand Already in Directory");
  EXPECT_EQ(disk.read_brand_entry(1).brand_name, fill("ALPHA", 20));
}

TEST_F(Brands, AFileNumberBeyondTheNameLimitIsRefusedBeforeWriting) {
  // The next number would be 10000, and FILE10000 has nine characters where FILE9999 has eight.
  disk.write_directory_header("0", "9999");
  const std::string before = drivers("BRAND.DAT");
  p.type("2\rlate\r");
  run();
  EXPECT_NE(error_line().find("ERROR CODE: 64.    Bad file name"), std::string::npos);
  // The whole directory is compared, so neither a new entry nor a raised number may have been
  // written before the refusal.
  EXPECT_EQ(drivers("BRAND.DAT"), before);
}

TEST_F(Brands, EmptyDirectoryShowsItsMessage) {
  for (const char* choice : {"1\r", "3\r", "5\r", "9\r"}) {
    HeadlessPlatform one(dir.path());
    one.type(choice);
    run_headless(one, driver_files::run);
    EXPECT_EQ(one.text(10, 30, 22), "NO BRANDS IN DIRECTORY") << choice;
    EXPECT_EQ(one.row_trimmed(23).substr(0, 12), "To continue:") << choice;
  }
}

TEST_F(Brands, TheHundredAndFirstBrandExtendsTheDirectory) {
  for (int i = 1; i <= 100; ++i) add_brands({"B" + std::to_string(i)});
  p.type("2\rlast\r");
  run();
  // 100 brands fill the initial 3232 bytes. Entry 101 is record 102 counting the header, so the
  // file grows by 32 bytes.
  EXPECT_EQ(drivers("BRAND.DAT").size(), 102u * 32);
  EXPECT_EQ(disk.read_brand_entry(101).file_name(), "FILE101");
}

// Listing tests, where the position on the page matters. Entries fill rows 3 to 21, which is 19
// rows, with a rule on row 22 and the prompt on row 23. The directory starts empty, so
// add_numbered makes BRANDn entry n and the expected rows can be worked out from the number.
class BrandList : public DriverFilesTest {
 protected:
  void add_numbered(int n) {
    for (int i = 1; i <= n; ++i) add_brands({"BRAND" + std::to_string(i)});
  }
};

TEST_F(BrandList, NineteenBrandsFillOnePage) {
  add_numbered(19);
  p.type("1\r");
  run();
  EXPECT_EQ(p.row_trimmed(3), " 1  BRAND1");
  EXPECT_EQ(p.row_trimmed(21), " 19 BRAND19");
  EXPECT_EQ(p.row_trimmed(22), std::string(80, '\xC4'));
  // ENTER on the only page ends the list.
  p.type("1\r\r");
  run();
  EXPECT_EQ(p.row_trimmed(3), "        BRANDS  1.  List Brands");
}

TEST_F(BrandList, TwentyBrandsTakeTwoPages) {
  add_numbered(20);
  p.type("1\r\r");
  run();
  EXPECT_EQ(p.row_trimmed(3), " 20 BRAND20");
  EXPECT_EQ(p.row_trimmed(4), "");
  EXPECT_EQ(p.row_trimmed(23).substr(0, 12), "To continue:");
}

TEST_F(BrandList, EntryHundredPutsItsNameOnTheNextRow) {
  add_numbered(100);
  p.type("1\r\r\r\r\r\r");  // pages 1 to 5 leave entries 96 to 100 on page 6
  run();
  EXPECT_EQ(p.row_trimmed(3), " 96 BRAND96");
  // Names start in column 5. " 99" ends in column 3 and leaves a gap, but " 100" reaches column 4,
  // so the name moves down a row.
  EXPECT_EQ(p.row_trimmed(7), " 100");
  EXPECT_EQ(p.row_trimmed(8), "    BRAND100");
}

TEST_F(BrandList, TwoRowEntriesEndThePageBeforeTheLowerRule) {
  add_numbered(120);
  p.type("1\r\r\r\r\r\r");  // page 6: 96 to 99 on a row each, 100 on two rows each
  run();
  // Entries 96 to 99 take rows 3 to 6, and 100 to 106 take two rows each from 7 to 20. Row 21
  // stays empty because 107 needs two rows and would run into the rule.
  EXPECT_EQ(p.row_trimmed(19), " 106");
  EXPECT_EQ(p.row_trimmed(20), "    BRAND106");
  EXPECT_EQ(p.row_trimmed(21), "");
  EXPECT_EQ(p.row_trimmed(22), std::string(80, '\xC4'));
  EXPECT_EQ(p.row_trimmed(23).substr(0, 12), "To continue:");
  p.type("\r");
  run();
  // Entries 107 to 114 take rows 3 to 18. The page stops there with rows still free, since 114 is
  // 6 * 19.
  EXPECT_EQ(p.row_trimmed(3), " 107");
  EXPECT_EQ(p.row_trimmed(4), "    BRAND107");
  EXPECT_EQ(p.row_trimmed(18), "    BRAND114");  // 114 ends a page of 19 as well
  EXPECT_EQ(p.row_trimmed(19), "");
}

TEST_F(BrandList, SelectionTakesEarlierPagesButNothingNotYetShown) {
  add_numbered(25);
  // Page 2; then 26 (above the highest shown), 0 and 2.5 are refused; 3 is on page 1.
  p.type("3\r\r26\r0\r2.5\r3\r");
  run();
  EXPECT_EQ(p.row_trimmed(4), "Old brand name: BRAND3");
  HeadlessPlatform first_page(dir.path());
  first_page.type("3\r20\r");  // 20 is on the second page
  run_headless(first_page, driver_files::run);
  EXPECT_EQ(first_page.text(23, 1, 45), "Enter DATA number or press ENTER to continue.");
  // The list is still in place, so 20 was refused although the directory holds it.
  EXPECT_EQ(first_page.row_trimmed(4), " 2  BRAND2");
}

// Another copy removes `count` entries from entry `from` on.
std::function<void(driver_disk::DriverDisk&)> delete_brands(long from, int count) {
  // The index stays the same because each deletion moves the following entries up: from 1 with a
  // count of 2 removes BRAND1 and then BRAND2.
  return [from, count](driver_disk::DriverDisk& other) {
    for (int i = 0; i < count; ++i) other.delete_brand_entry(from);
  };
}

TEST_F(BrandList, APageAfterAnotherCopyShortenedTheDirectoryEndsAtItsNewEnd) {
  add_numbered(25);
  // BRAND1 and BRAND2 go once the first page has been shown (the list has
  // opened the directory, then a key was read); the records of BRAND24 and
  // BRAND25 stay in the file after the new end.
  auto after_a_key = [first = -1L](HeadlessPlatform& pl, FileOp op, const std::filesystem::path& path) mutable {
    if (op != FileOp::open || path.filename() != "BRAND.DAT") return false;
    // The first open only notes how many keys had been polled. A later open with a higher count
    // means that a key was read in between, so the page had been shown.
    if (first < 0) first = pl.polls();
    return pl.polls() > first;
  };
  p.on_file(another_copy_at(after_a_key, delete_brands(1, 2)));
  p.type("1\r\r");
  run();
  // The second page still begins at entry 20, which is BRAND22 after two deletions. It must end at
  // entry 23, not at the old 25.
  EXPECT_EQ(p.row_trimmed(3), " 20 BRAND22");
  EXPECT_EQ(p.row_trimmed(6), " 23 BRAND25");
  EXPECT_EQ(p.row_trimmed(7), "");
  p.type("\r");  // that was the last page
  // The hook remembers that it has acted, so this run deletes nothing more and works on the 23
  // entries from the start.
  run();
  EXPECT_EQ(p.row_trimmed(3), "        BRANDS  1.  List Brands");
}

TEST_F(BrandList, AnEntryChosenPastTheShortenedDirectoryIsNoLongerThere) {
  add_numbered(25);
  // BRAND25 goes while the second page waits for its number.
  p.on_file(another_copy_at(while_shown(3, 1, " 20 BRAND20"), delete_brands(25, 1)));
  p.type("3\r\r25\r");
  run();
  EXPECT_NE(p.row_text(10).find("Brand no longer in Directory"), std::string::npos);
  EXPECT_EQ(p.row_trimmed(4), "");  // no old name to change
  EXPECT_EQ(p.row_trimmed(23).substr(0, 12), "To continue:");
}

TEST_F(Brands, ControlAndHighCharactersShowAsGlyphs) {
  // The length keeps the zero byte in the name. The line feed and carriage return would move the
  // cursor if they were obeyed instead of drawn.
  const std::string odd("A\x00\x07\x0A\x0D\x1B\xE4\xFF", 8);
  disk.write_brand_entry(1, fill(odd, 20), "FILE1");
  disk.write_directory_header(" 1", "1");
  disk.create_model_file("FILE1");
  p.type("1\r");
  run();
  EXPECT_EQ(p.text(3, 5, 9), odd + " ");
  EXPECT_EQ(p.text(4, 1, 5), "     ");  // nothing moved to the next row
}

TEST_F(Brands, CraftedModelFileNameIsRefusedAndNotDeleted) {
  dir.write("VELA-DA4", "design");
  // From DRIVERS this name leads one folder up to the design record, which neither opening nor
  // deleting the brand may touch.
  disk.write_brand_entry(1, fill("EVIL", 20), "..\\VELA-DA4");
  disk.write_directory_header(" 1", "1");
  p.type("5\r1\r");
  run();
  EXPECT_NE(error_line().find("ERROR CODE: 64.    Bad file name"), std::string::npos);
  HeadlessPlatform del(dir.path());
  del.type("4\r1\ry\r");
  run_headless(del, driver_files::run);
  EXPECT_NE(del.row_trimmed(9).find("ERROR CODE: 64."), std::string::npos);
  EXPECT_EQ(dir.read("VELA-DA4"), "design");
  EXPECT_EQ(disk.read_directory_header().brand_count, 0);  // the damaged entry itself is gone
}

}  // namespace
}  // namespace vela::test
