#include "main_menu/main_menu.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/program_run.h"

namespace vela {
namespace {

class MainMenu : public test::ProgramRun<main_menu::run>, public ::testing::Test {
 protected:
  MainMenu() {
    for (int n = 3; n <= 9; ++n) dir.add_program("VELA-" + std::to_string(n));
  }
};

TEST_F(MainMenu, DrawsTheMenuInTheConfiguredColours) {
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.text(1, 1, 17), "ONLINE: Main Menu");
  const std::pair<int, const char*> rows[] = {
      {4, "1.  Sealed/Vented System Design"}, {6, "2.  Crossover Design"}, {8, "3.  Utilities"},
      {10, "4.  Driver File Maintenance"},     {12, "5.  Graph File Maintenance"},
      {14, "6.  Other Activities"},            {16, "7.  Quit"}};
  for (auto [row, text] : rows) EXPECT_EQ(p.row_trimmed(row), std::string(16, ' ') + text);
  EXPECT_EQ(p.row_trimmed(21), "To select: type a number from 1 to 7 and press ENTER (\x11\xC4\xC4\xD9) key");
  EXPECT_EQ(p.row_trimmed(22), "To erase: use BACK SPACE (\x11\xC4\xC4) key");
  EXPECT_EQ(p.row_trimmed(23), "To correct: use cursor left (\x11-) and cursor right (-\x10) keys");
  EXPECT_EQ(p.text(19, 1, 17), "Select option > _");
  EXPECT_EQ(p.screen().cell(4, 17).fg, 14);
  EXPECT_EQ(p.screen().cell(4, 17).bg, 1);
  EXPECT_EQ(p.screen().border(), 1);
}

TEST_F(MainMenu, EachEntryHandsOverToItsProgram) {
  for (int entry = 1; entry <= 7; ++entry) {
    HeadlessPlatform fresh(dir.path());
    fresh.type(std::to_string(entry) + "\r");
    EXPECT_EQ(test::run_headless(fresh, main_menu::run).handed_over_to, "VELA-" + std::to_string(entry + 2));
  }
}

TEST_F(MainMenu, QuitShowsItsTitleInReverseVideoThenLoading) {
  p.type("7\r");
  EXPECT_EQ(run().handed_over_to, "VELA-9");
  EXPECT_EQ(p.text(16, 20, 6), " Quit ");
  EXPECT_EQ(p.screen().cell(16, 20).fg, 1);
  EXPECT_EQ(p.screen().cell(16, 20).bg, 6);
  EXPECT_EQ(p.screen().cell(16, 26).bg, 1);  // the reverse title ends one column past the title
  EXPECT_EQ(p.text(1, 9, 28), "Loading...                  ");
  EXPECT_EQ(p.screen().cell(1, 9).fg, 14 + 16);
}

TEST_F(MainMenu, OtherTextsEscapeCursorUpAndFunctionKeysDoNothing) {
  p.type("8\r0\r1 \r").key(key::escape).type("1").key(key::up).key(key::f1).type("\r");
  // The last Enter takes the "1" typed before cursor up and F1.
  EXPECT_EQ(run().handed_over_to, "VELA-3");
  EXPECT_EQ(p.started(), std::vector<std::string>{"VELA-3"});
}

TEST_F(MainMenu, TheClockRunsWhileThePromptWaits) {
  p.set_host_time(12 * 3600);
  p.set_seconds_per_poll(1);
  p.idle(2);
  run();
  std::string first = p.text(1, 70, 11);
  p.idle(5);
  run();
  EXPECT_NE(p.text(1, 70, 11), first);
  EXPECT_EQ(p.text(1, 78, 3), " PM");
}

TEST_F(MainMenu, MissingConfigurationKeepsTheErrorScreenUntilItIsBack) {
  std::filesystem::remove(dir / "VELA-DA3");
  run();
  EXPECT_EQ(p.text(9, 24, 33), "ERROR CODE: 53.    File not found");
  EXPECT_EQ(p.text(1, 64, 17), "ESCAPE: Main Menu");
  EXPECT_EQ(p.text(16, 16, 48), "Press ENTER or ESCAPE key to return to MAIN MENU");
  EXPECT_EQ(p.screen().cell(9, 24).fg, 7);
  // Enter shows the same screen again while the file is missing.
  p.screen().clear();
  p.key(key::enter);
  run();
  EXPECT_EQ(p.text(9, 24, 33), "ERROR CODE: 53.    File not found");
  EXPECT_EQ(p.row_trimmed(16), std::string(10, ' ') + "Press ENTER key to try again or ESCAPE key to return to DOS");
  // With the file back, Enter leads to the menu.
  dir.write_configuration(test::sample_configuration());
  p.key(key::escape);
  run();
  EXPECT_EQ(p.text(1, 1, 17), "ONLINE: Main Menu");
}

TEST_F(MainMenu, AMissingProgramEndsOnTheErrorScreenAndEnterBringsTheMenuBack) {
  std::filesystem::remove(dir / "VELA-7");
  p.type("5\r");
  p.key(key::enter);
  p.type("4\r");
  EXPECT_EQ(run().handed_over_to, "VELA-6");
  EXPECT_EQ(p.started(), std::vector<std::string>{"VELA-6"});
}

TEST_F(MainMenu, ErrorScreenIsShownForAMissingProgram) {
  std::filesystem::remove(dir / "VELA-7");
  p.type("5\r");
  run();
  EXPECT_EQ(p.text(9, 24, 33), "ERROR CODE: 53.    File not found");
  // The menu's colours come back with the configuration after the error screen.
  p.key(key::escape);
  run();
  EXPECT_EQ(p.screen().cell(4, 17).fg, 14);
}

TEST_F(MainMenu, AWaitingEnterDismissesItsErrorScreenAtOnce) {
  std::filesystem::remove(dir / "VELA-7");
  p.type("5\r");
  p.type_while_busy("\r");  // typed before the error screen came up
  p.idle(1);
  run();
  EXPECT_EQ(p.text(1, 1, 17), "ONLINE: Main Menu");
}

}  // namespace
}  // namespace vela
