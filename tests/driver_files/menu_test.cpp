#include "driver_files_fixture.h"

namespace vela::test {
namespace {

using DriverFilesMenu = DriverFilesTest;

TEST_F(DriverFilesMenu, DrawsTheFifteenEntries) {
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.row_trimmed(1).substr(0, 31), "ONLINE: Driver File Maintenance");
  EXPECT_EQ(p.text(1, 64, 17), "ESCAPE: Main Menu");
  EXPECT_EQ(p.row_trimmed(3), "        BRANDS  1.  List Brands");
  EXPECT_EQ(p.row_trimmed(7), "        MODELS  5.  List Model Numbers in a Brand");
  EXPECT_EQ(p.row_trimmed(14), "          MISC  12. Make a New Driver Data Disk");
  EXPECT_EQ(p.row_trimmed(17), std::string(16, ' ') + "15. RETURN to MAIN MENU");
  EXPECT_EQ(p.row_trimmed(21), "To select: type a number from 1 to 15 and press ENTER (\x11\xC4\xC4\xD9) key");
  EXPECT_EQ(p.row_trimmed(22), "To erase: use BACK SPACE key (\x11\xC4\xC4)");
  EXPECT_EQ(p.row_trimmed(23), "To correct: use cursor left (\x11-) and right keys (-\x10)");
  EXPECT_EQ(p.text(19, 1, 17), "Select option > _");
}

TEST_F(DriverFilesMenu, FifteenAndEscapeReturnToTheMainMenu) {
  p.type("15\r");
  EXPECT_EQ(run().handed_over_to, "VELA-2");
  HeadlessPlatform again(dir.path());
  again.key(key::escape);
  EXPECT_EQ(run_headless(again, driver_files::run).handed_over_to, "VELA-2");
}

TEST_F(DriverFilesMenu, OtherTextsAskAgain) {
  p.type("0\r16\r 1\r01\r\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.text(1, 1, 31), "ONLINE: Driver File Maintenance");
  EXPECT_TRUE(p.started().empty());
}

TEST_F(DriverFilesMenu, MissingNoteDescriptionsShowTheErrorScreenThenTheMenu) {
  std::filesystem::remove(dir / "VELA-DA1");
  EXPECT_TRUE(run().script_ended);
  EXPECT_NE(error_line().find("ERROR CODE: 53.    File not found"), std::string::npos);
  EXPECT_EQ(p.row_trimmed(16).substr(p.row_trimmed(16).find('P')),
            "Press ENTER or ESCAPE key to return to DRIVER FILE MAINTENANCE MENU");
  EXPECT_NE(p.row_trimmed(1).find("ESCAPE: Driver File Maintenance Menu"), std::string::npos);
  HeadlessPlatform again(dir.path());
  again.key(key::enter);
  EXPECT_TRUE(run_headless(again, driver_files::run).script_ended);
  EXPECT_EQ(again.text(1, 1, 31), "ONLINE: Driver File Maintenance");
}

TEST_F(DriverFilesMenu, MissingDirectoryEndsOnTheErrorScreenAndComesBack) {
  std::filesystem::remove(dir / "DRIVERS" / "BRAND.DAT");
  p.type("1\r");
  EXPECT_TRUE(run().script_ended);
  EXPECT_NE(error_line().find("ERROR CODE: 53."), std::string::npos);
  HeadlessPlatform again(dir.path());
  again.type("1\r").key(key::escape);
  EXPECT_TRUE(run_headless(again, driver_files::run).script_ended);
  EXPECT_EQ(again.row_trimmed(3), "        BRANDS  1.  List Brands");
}

}  // namespace
}  // namespace vela::test
