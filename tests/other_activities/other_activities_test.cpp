#include "other_activities/other_activities.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/keys.h"
#include "support/program_run.h"

namespace vela {
namespace {

class OtherActivities : public test::ProgramRun<other_activities::run>, public ::testing::Test {
 protected:
  OtherActivities() {
    write_colors(7, 0, 0);
    dir.write("VELA-DA2", "SN-000000042V1.2 ");
  }
  Configuration stored() const { return decode_configuration(dir.read("VELA-DA3")); }
};

TEST_F(OtherActivities, MenuAndItsWaysBackToTheMainMenu) {
  run();
  EXPECT_EQ(p.text(1, 1, 24), "ONLINE: Other Activities");
  EXPECT_EQ(p.text(1, 64, 17), "ESCAPE: Main Menu");
  const std::pair<int, const char*> rows[] = {{4, "1.  New Information"},
                                              {6, "2.  Configure Data Location"},
                                              {8, "3.  Configure Screen Color"},
                                              {10, "4.  RETURN to MAIN MENU"}};
  for (auto [row, text] : rows) EXPECT_EQ(p.row_trimmed(row), std::string(16, ' ') + text);
  EXPECT_EQ(p.row_trimmed(21), "To select: type a number from 1 to 4 and press ENTER (\x11\xC4\xC4\xD9) key");
  for (int way : {int{'4'}, key::escape}) {
    HeadlessPlatform fresh(dir.path());
    fresh.type("5\r").key(way);
    if (way == '4') fresh.type("\r");
    EXPECT_EQ(test::run_headless(fresh, other_activities::run).handed_over_to, "VELA-2");
    EXPECT_EQ(fresh.text(1, 9, 10), "Loading...");
  }
}

// ---- Configure Screen Color ----

TEST_F(OtherActivities, ColourScreenLayout) {
  p.type("3\r");
  run();
  EXPECT_EQ(p.text(1, 1, 30), "ONLINE: Configure Screen Color");
  EXPECT_EQ(p.text(1, 52, 29), "ESCAPE: Other Activities Menu");
  EXPECT_EQ(p.row_trimmed(21),
            "Use cursor up key (\x18) to go to previous entry. Use ENTER (\x11\xC4\xC4\xD9) key to accept.");
  EXPECT_EQ(p.text(4, 15, 51), "ENTER THE FOREGROUND, BACKGROUND AND BORDER COLORS.");
  EXPECT_EQ(test::spell(p.text(6, 14, 52)), test::spell("\xC9" + std::string(31, '\xCD') + "\xD1" +
                                                        std::string(18, '\xCD') + "\xBB"));
  EXPECT_EQ(test::spell(p.text(7, 14, 33)), test::spell("\xBA  Enter Foreground color (0-15)\xB3"));
  EXPECT_EQ(test::spell(p.text(8, 14, 33)), test::spell("\xBA   Enter Background color (0-7)\xB3"));
  EXPECT_EQ(test::spell(p.text(9, 14, 33)), test::spell("\xBA      Enter Border color (0-15)\xB3"));
  EXPECT_EQ(p.text(9, 65, 1), "\xBA");
  EXPECT_EQ(test::spell(p.text(10, 14, 52)), test::spell("\xC8" + std::string(31, '\xCD') + "\xCF" +
                                                         std::string(18, '\xCD') + "\xBC"));
  EXPECT_EQ(p.text(14, 1, 9), "(0) Black");
  EXPECT_EQ(p.text(17, 20, 9), "(7) White");
  EXPECT_EQ(p.text(14, 40, 8), "(8) Gray");
  EXPECT_EQ(p.text(17, 60, 17), "(15) Bright White");
  EXPECT_EQ(p.text(7, 47, 3), " 7_");  // the stored foreground, ready to edit
}

TEST_F(OtherActivities, CompletingTheBorderFieldWritesTheRecordAndTheNewColours) {
  p.type("3\r\b\b14\r\b1\r\b1\r");
  run();
  std::string record = dir.read("VELA-DA3");
  ASSERT_EQ(record.size(), 128u);
  EXPECT_EQ(test::spell(record.substr(122)), "\\x0E\\x00\\x01\\x00\\x01\\x00");
  EXPECT_EQ(record.substr(0, 61), "A:" + std::string(59, ' '));
  EXPECT_EQ(record.substr(61, 61), "B:" + std::string(59, ' '));
  // The menu is back at once in the new colours, the whole screen included.
  EXPECT_EQ(p.text(1, 1, 24), "ONLINE: Other Activities");
  EXPECT_EQ(p.screen().cell(4, 17).fg, 14);
  EXPECT_EQ(p.screen().cell(24, 80).bg, 1);
  EXPECT_EQ(p.screen().border(), 1);
  EXPECT_EQ(p.bells(), 0);
}

TEST_F(OtherActivities, ColourEntriesRefusedWithBellAndMessage) {
  struct ColourCase {
    const char* keys;  // after "3\r"; each field starts from its stored value
    const char* message;
    int row;           // field the entry stays on
    const char* kept;  // the rejected text the field starts from again
  };
  const ColourCase cases[] = {
      {"\b\b16\r", "          Foreground color must be between 0 and 15!          ", 7, "16_"},
      {"\r\b\b7\r", "       Background color can not equal foreground color!       ", 8, "7_"},
      {"\r\b\b8\r", "          Background color must be between 0 and 7!           ", 8, "8_"},
      {"\r\b\b1\r\b\b-1\r", "            Border color must be between 0 and 15!           ", 9, "-1_"},
  };
  const std::string before = dir.read("VELA-DA3");
  for (const ColourCase& c : cases) {
    HeadlessPlatform fresh(dir.path());
    fresh.type("3\r").type(c.keys);
    test::run_headless(fresh, other_activities::run);
    EXPECT_EQ(fresh.bells(), 1) << c.keys;
    EXPECT_EQ(fresh.text(12, 9, static_cast<int>(std::string(c.message).size())), c.message) << c.keys;
    EXPECT_EQ(fresh.text(c.row, 47, std::string(c.kept).size()), c.kept) << c.keys;
    EXPECT_EQ(dir.read("VELA-DA3"), before) << c.keys;  // nothing is written before the border field
  }
}

TEST_F(OtherActivities, LettersFractionsCursorUpAndEmptyEntries) {
  // Foreground "ab" is black; background 2.9 is taken down to 2; cursor up
  // at the border goes back to the background; an empty background asks
  // again from the value held; border 4.
  p.type("3\r\b\bab\r\b\b2.9\r").key(key::up).type("\b\b\b\r\r\b\b4\r");
  run();
  Configuration c = stored();
  EXPECT_EQ(c.foreground_color, 0);
  EXPECT_EQ(c.background_color, 2);
  EXPECT_EQ(c.border_color, 4);
}

TEST_F(OtherActivities, EscapeOnTheColourScreenWritesNothing) {
  std::string before = dir.read("VELA-DA3");
  p.type("3\r\b\b14\r").key(key::escape);
  run();
  EXPECT_EQ(dir.read("VELA-DA3"), before);
  EXPECT_EQ(p.text(1, 1, 24), "ONLINE: Other Activities");
  EXPECT_EQ(p.screen().cell(4, 17).fg, 7);
}

TEST_F(OtherActivities, WriteProtectedConfigurationKeepsTheOldColours) {
  std::string before = dir.read("VELA-DA3");
  p.files().set_fault_hook([](FileOp op, const std::filesystem::path& path) {
    return op == FileOp::write && path.filename() == "VELA-DA3" ? EROFS : 0;
  });
  p.type("3\r\b\b14\r\b1\r\b1\r\r");
  run();
  EXPECT_EQ(dir.read("VELA-DA3"), before);
  EXPECT_EQ(p.text(1, 1, 24), "ONLINE: Other Activities");  // the error screen led back here
  EXPECT_EQ(p.screen().cell(4, 17).fg, 7);
}

// ---- Configure Data Location ----

TEST_F(OtherActivities, DataLocationScreenAndAYesStoresBothLocations) {
  p.type("2\r");
  run();
  EXPECT_EQ(p.text(1, 1, 31), "ONLINE: Configure Data Location");
  EXPECT_EQ(p.row_trimmed(3), "Enter a DISK DRIVE LETTER or PATH NAME for your Data Disks.  If entering a");
  EXPECT_EQ(p.row_trimmed(6), "path name (for example, DRIVERS\\ or C:VELA\\DRIVERS\\).");
  EXPECT_EQ(p.row_text(9), "DISK DRIVE LETTER and/or PATH NAME for the DRIVER DATA DISK: " + std::string(19, ' '));
  EXPECT_EQ(p.row_trimmed(12), "DISK DRIVE LETTER and/or PATH NAME for the GRAPH DATA DISK:");
  EXPECT_EQ(p.text(10, 1, 3), "A:_");

  HeadlessPlatform yes(dir.path());
  yes.type("2\r\b\bC:VELA\\DRIVERS\\\r\b\bGRAPHS\r").type("y\r");
  test::run_headless(yes, other_activities::run);
  EXPECT_EQ(stored().driver_data_location, "C:VELA\\DRIVERS\\" + std::string(46, ' '));
  EXPECT_EQ(stored().graph_data_location, "GRAPHS" + std::string(55, ' '));
  EXPECT_EQ(stored().foreground_color, 7);
  EXPECT_EQ(yes.text(1, 1, 24), "ONLINE: Other Activities");
}

TEST_F(OtherActivities, SixtyOneCharactersAreTakenAndTheSixtySecondIsNot) {
  std::string long_location(61, 'D');
  p.type("2\r\b\b" + long_location + "X\r\r").type("Y\r");
  run();
  EXPECT_EQ(stored().driver_data_location, long_location);
}

TEST_F(OtherActivities, AnswerNReturnsToTheDriverFieldWithTheTypedText) {
  p.type("2\r\b\bE:\r\b\bF:\r").type("n\r");
  run();
  EXPECT_EQ(p.text(10, 1, 3), "E:_");
  EXPECT_EQ(p.text(15, 1, 30), std::string(30, ' '));
  EXPECT_EQ(stored().driver_data_location.substr(0, 2), "A:");
  // Other answers ask again; cursor up returns to the graph field with its typed text.
  HeadlessPlatform other(dir.path());
  other.type("2\r\b\bE:\r\b\bF:\r").type("x\r").key(key::up);
  test::run_headless(other, other_activities::run);
  EXPECT_EQ(other.text(13, 1, 3), "F:_");
  EXPECT_EQ(other.text(15, 1, 30), std::string(30, ' '));
}

TEST_F(OtherActivities, EscapeAndCursorUpOnTheDataLocationScreen) {
  std::string before = dir.read("VELA-DA3");
  // Cursor up at the graph field goes back to the driver field; cursor up
  // there drops what was typed; Escape at the question leaves, writing nothing.
  p.type("2\r\b\bE:\r").key(key::up).type("XYZ").key(key::up).type("\r\r").key(key::escape);
  run();
  EXPECT_EQ(dir.read("VELA-DA3"), before);
  EXPECT_EQ(p.text(1, 1, 24), "ONLINE: Other Activities");
  HeadlessPlatform dropped(dir.path());
  dropped.type("2\r\b\bE:\r").key(key::up).type("XYZ").key(key::up);
  test::run_headless(dropped, other_activities::run);
  EXPECT_EQ(dropped.row_trimmed(10), "E:_");  // nothing of XYZ is left on the row
}

// ---- New Information ----

std::string items(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "Item " + std::to_string(n) + "\r\n";
  return text;
}

TEST_F(OtherActivities, NewInformationShowsTheProductLinesAndOnePage) {
  dir.write("VELA-DA5", items(17));
  p.type("1\r");
  run();
  EXPECT_EQ(p.text(1, 1, 23), "ONLINE: New Information");
  EXPECT_EQ(p.text(21, 1, 34), "Press ENTER (\x11\xC4\xC4\xD9) key to continue");
  EXPECT_EQ(p.text(21, 60, 21), "Version Number: V1.2 ");
  EXPECT_EQ(p.text(22, 54, 27), "Serial Number: SN-000000042");
  EXPECT_EQ(p.row_trimmed(3), "Item 1");
  EXPECT_EQ(p.row_trimmed(19), "Item 17");
  // The one wait after the last item leads back to the menu.
  HeadlessPlatform done(dir.path());
  done.type("1\r\r");
  test::run_headless(done, other_activities::run);
  EXPECT_EQ(done.text(1, 1, 24), "ONLINE: Other Activities");
}

TEST_F(OtherActivities, EighteenItemsMakeASecondPage) {
  dir.write("VELA-DA5", items(18));
  p.type("1\r\r");
  run();
  EXPECT_EQ(p.row_trimmed(3), "Item 18");
  for (int row = 4; row <= 19; ++row) EXPECT_EQ(p.row_trimmed(row), "") << row;
  // Escape at the page stop returns to the menu.
  HeadlessPlatform escaped(dir.path());
  escaped.type("1\r").key(key::escape);
  test::run_headless(escaped, other_activities::run);
  EXPECT_EQ(escaped.text(1, 1, 24), "ONLINE: Other Activities");
}

TEST_F(OtherActivities, NewsItemsCommasQuotesAndLongLines) {
  std::string long_line(120, 'L');
  dir.write("VELA-DA5", "one, two\r\n\"three, four\"\r\n\"unclosed, quote\r\n" + long_line + "\r\nlast");
  p.type("1\r");
  run();
  EXPECT_EQ(p.row_trimmed(3), "one");
  EXPECT_EQ(p.row_trimmed(4), "two");
  EXPECT_EQ(p.row_trimmed(5), "three, four");
  EXPECT_EQ(p.row_trimmed(6), "unclosed, quote");
  EXPECT_EQ(p.row_text(7), std::string(79, 'L') + " ");  // cut where the page is cleared
  EXPECT_EQ(p.row_trimmed(8), "last");
}

TEST_F(OtherActivities, ProductFileShorterThanARecordReadsWithBlanks) {
  dir.write("VELA-DA2", "SN-1");
  dir.write("VELA-DA5", items(1));
  p.type("1\r");
  run();
  EXPECT_EQ(p.text(21, 60, 21), "Version Number:      ");
  EXPECT_EQ(p.text(22, 54, 27), "Serial Number: SN-1        ");
}

TEST_F(OtherActivities, MissingOrEmptyFilesEndOnTheErrorScreenThenTheMenu) {
  struct FileCase {
    const char* name;
    const char* code_line;
  };
  for (auto [name, code_line] : {FileCase{"VELA-DA2", "ERROR CODE: 53.    File not found"},
                                 FileCase{"VELA-DA5", "ERROR CODE: 53.    File not found"},
                                 FileCase{"empty VELA-DA5", "ERROR CODE: 62.    Input past end"}}) {
    test::ProgramDir d;
    d.write_configuration(test::sample_configuration());
    if (std::string(name) != "VELA-DA2") d.write("VELA-DA2", "SN-000000042V1.2 ");
    if (std::string(name) == "empty VELA-DA5") d.write("VELA-DA5", "");
    HeadlessPlatform fresh(d.path());
    fresh.type("1\r");
    test::run_headless(fresh, other_activities::run);
    EXPECT_NE(fresh.row_text(9).find(code_line), std::string::npos) << name;
    EXPECT_EQ(fresh.text(1, 52, 29), "ESCAPE: Other Activities Menu") << name;
    EXPECT_EQ(fresh.row_trimmed(16).substr(fresh.row_trimmed(16).find_first_not_of(' ')),
              "Press ENTER or ESCAPE key to return to OTHER ACTIVITIES MENU")
        << name;
    HeadlessPlatform back(d.path());
    back.type("1\r\r");
    test::run_headless(back, other_activities::run);
    EXPECT_EQ(back.text(1, 1, 24), "ONLINE: Other Activities") << name;
    EXPECT_EQ(back.screen().cell(4, 17).fg, 14) << name;
  }
}

}  // namespace
}  // namespace vela
