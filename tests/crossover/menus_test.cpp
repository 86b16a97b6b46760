// The Crossover Design Menu, its three sub-menus and the way out to the main menu.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "crossover_fixture.h"
#include "platform/keys.h"

namespace vela::crossover {
namespace {

using namespace test_support;

class CrossoverMenus : public CrossoverRun {};

TEST_F(CrossoverMenus, EachMenuWithItsOptionsAndHelpLines) {
  struct Case {
    const char* keys;
    std::string_view title;
    std::string_view escape_text;
    std::vector<std::pair<int, std::string_view>> options;
  };
  const Case cases[] = {
      {"", "Crossover Design Menu", "Main Menu",
       {{4, "1.  Filter Network Design"}, {6, "2.  Impedance Correction"}, {8, "3.  Crossover Utilities"},
        {10, "4.  RETURN to MAIN MENU"}}},
      {"1\r", "Filter Network Design", "Crossover Design Menu",
       {{4, "1.  6 dB/octave Filter Design"}, {6, "2.  12 dB/octave (-3 dB) Filter Design"},
        {8, "3.  12 dB/octave (-6 dB) Filter Design"}, {10, "4.  18 dB/octave Filter Design"},
        {12, "5.  24 dB/octave Filter Design"}, {14, "6.  RETURN to CROSSOVER MENU"}}},
      {"2\r", "Impedance Correction", "Crossover Design Menu",
       {{4, "1.  Driver Resonace Correction"}, {6, "2.  Correct for Impedance Via Inductance"},
        {8, "3.  Correct for Impedance Via Impedance Curve"}, {10, "4.  RETURN to CROSSOVER MENU"}}},
      {"3\r", "Crossover Utilities", "Crossover Design Menu",
       {{4, "1.  L-Pad Attenuator Design"}, {6, "2.  RETURN to CROSSOVER MENU"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto menu = waiting_after(c.keys);
    HeadlessPlatform& fresh = *menu;
    EXPECT_EQ(area_of(fresh, c.title), shown_area(c.title));
    EXPECT_EQ(escape_of(fresh, c.escape_text), shown_escape(c.escape_text));
    for (auto [row, text] : c.options) EXPECT_EQ(fresh.row_trimmed(row), std::string(16, ' ') + std::string(text));
    EXPECT_EQ(fresh.row_trimmed(21), "To select: type a number from 1 to " + std::to_string(c.options.size()) +
                                         " and press ENTER (\x11\xC4\xC4\xD9) key");
    EXPECT_EQ(fresh.row_trimmed(22), "To erase: use BACK SPACE (\x11\xC4\xC4) key");
    EXPECT_EQ(fresh.text(19, 1, 17), "Select option > _");
    EXPECT_EQ(fresh.screen().cell(4, 17).fg, 14);
  }
}

TEST_F(CrossoverMenus, WhereEachChoiceLeads) {
  struct Case {
    std::string keys;
    std::string_view area;
  };
  const std::string esc(1, static_cast<char>(key::escape));
  const Case cases[] = {
      {"1\r6\r", "Crossover Design Menu"},
      {"1\r" + esc, "Crossover Design Menu"},
      {"2\r4\r", "Crossover Design Menu"},
      {"2\r" + esc, "Crossover Design Menu"},
      {"3\r2\r", "Crossover Design Menu"},
      {"3\r" + esc, "Crossover Design Menu"},
      {"01\r", "Crossover Design Menu"},
      {" 1\r", "Crossover Design Menu"},
      {"5\r", "Crossover Design Menu"},
      {"1\r7\r", "Filter Network Design"},
      {"1\r2\r" + esc, "Filter Network Design"},
      {"2\r5\r", "Impedance Correction"},
      {"2\r1\r" + esc, "Impedance Correction"},
      {"3\r1\r" + esc, "Crossover Utilities"},
      {"3\r2\r3\r1\r", "L-Pad Attenuator Design"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vela::test::spell(c.keys));
    EXPECT_EQ(area_of(*waiting_after(c.keys), c.area), shown_area(c.area));
  }
}

TEST_F(CrossoverMenus, OptionFourAndEscapeHandOverToTheMainMenu) {
  for (std::string keys : {std::string("4\r"), std::string(1, static_cast<char>(key::escape))}) {
    HeadlessPlatform fresh(dir.path());
    fresh.type(keys);
    EXPECT_EQ(vela::test::run_headless(fresh, crossover::run).handed_over_to, "VELA-2");
    // 27 characters of blinking "Loading..." cover the area name and no more.
    EXPECT_EQ(fresh.text(1, 1, 36), "ONLINE: Loading...                  ");
    EXPECT_EQ(fresh.screen().cell(1, 9).fg, 14 + 16);
    EXPECT_EQ(fresh.screen().cell(1, 35).fg, 14 + 16);
    EXPECT_EQ(fresh.screen().cell(1, 36).fg, 14);
  }
}

TEST_F(CrossoverMenus, AMissingMainMenuProgramShowsTheErrorScreenThenTheMenuInNeutralColours) {
  std::filesystem::remove(dir / "VELA-2");
  p.type("4\r");
  p.type_while_busy("\r");  // typed before the error screen: thrown away
  p.idle(1);
  run_until_waiting();
  EXPECT_EQ(p.text(9, 24, 33), "ERROR CODE: 53.    File not found");
  EXPECT_EQ(p.text(1, 1, 21), "ONLINE: Error Control");
  EXPECT_EQ(p.text(1, 52, 29), "ESCAPE: Crossover Design Menu");
  EXPECT_EQ(p.text(16, 10, 60), "Press ENTER or ESCAPE key to return to CROSSOVER DESIGN MENU");

  // Function keys do not dismiss it; Escape leads to the menu, which stays
  // light grey on black in every later screen.
  auto second = waiting_after("4\r", {key::f1, key::escape, '1', key::enter});
  EXPECT_EQ(second->text(1, 1, 29), "ONLINE: Filter Network Design");
  EXPECT_EQ(second->screen().cell(4, 17).fg, 7);
  EXPECT_EQ(second->screen().cell(4, 17).bg, 0);
}

TEST_F(CrossoverMenus, AConfigurationThatCannotBeOpenedIsReadAgainAfterTheErrorScreen) {
  // The first two attempts find no file; the third finds it back.
  auto fail_twice = [](HeadlessPlatform& platform, int& failures_left) {
    platform.files().set_fault_hook([&failures_left](FileOp op, const std::filesystem::path& path) {
      bool fails = op == FileOp::open && path.filename() == "VELA-DA3" && failures_left > 0;
      if (fails) --failures_left;
      return fails ? ENOENT : 0;
    });
  };
  int failures_left = 2;
  fail_twice(p, failures_left);
  p.key(key::enter);  // the first error screen goes, the second comes
  run_until_waiting();
  EXPECT_EQ(failures_left, 0);
  EXPECT_EQ(p.text(9, 24, 33), "ERROR CODE: 53.    File not found");
  EXPECT_EQ(p.text(1, 52, 29), "ESCAPE: Crossover Design Menu");

  HeadlessPlatform second(dir.path());
  failures_left = 2;
  fail_twice(second, failures_left);
  // Escape goes on from the first screen; from the one that came back
  // unchanged Enter does (Escape would leave the system there).
  second.key(key::escape).key(key::enter);
  ASSERT_TRUE(vela::test::run_headless(second, crossover::run).script_ended);
  EXPECT_EQ(second.text(1, 1, 29), "ONLINE: Crossover Design Menu");
  EXPECT_EQ(second.screen().cell(4, 17).fg, 14);
  EXPECT_EQ(second.screen().cell(4, 17).bg, 1);
}

}  // namespace
}  // namespace vela::crossover
