/*
 * Checks the fixed parts of a screen cell by cell: the status line with area name, program name
 * and escape text, the horizontal rules of the frame variants, the help lines, the centring rules
 * and the clock text. The fixture's tests draw through a session and read the headless screen
 * back, while the others compare plain function results. Screens are drawn over one another on one
 * platform, so leftovers of an earlier drawing show up as failures.
 */
#include "console/screen_frame.h"

#include <gtest/gtest.h>

#include "console/session.h"
#include "support/program_dir.h"

namespace vela {
namespace {

class Frame : public ::testing::Test {
 protected:
  Frame() {
    s.config() = test::sample_configuration();
    s.normal();
  }
  test::ProgramDir dir;
  HeadlessPlatform p{dir.path()};
  Session s{p, EditorVariant::standard};
};

TEST_F(Frame, StatusLineAndRules) {
  draw_frame(s, FrameVariant::menu, "Main Menu", "");
  EXPECT_EQ(p.row_trimmed(1), "ONLINE: Main Menu                     VELA");
  EXPECT_EQ(p.text(1, 38, 6), " VELA ");
  EXPECT_EQ(p.screen().cell(1, 38).fg, 1);  // reverse video: the pair swapped
  EXPECT_EQ(p.screen().cell(1, 38).bg, 6);  // 14 shows as 6 in the background
  EXPECT_EQ(p.screen().cell(1, 9).fg, 14);
  EXPECT_EQ(p.row_text(2), std::string(80, '\xC4'));
  EXPECT_EQ(p.row_text(20), std::string(80, '\xC4'));
  EXPECT_EQ(p.text(1, 44, 37), std::string(37, ' '));  // an empty escape text writes nothing
}

TEST_F(Frame, EscapeTextEndsInColumn80) {
  draw_status_line(s, "Configure Data Location", "Main Menu");
  EXPECT_EQ(p.text(1, 64, 17), "ESCAPE: Main Menu");
  // The text is placed from its end: 8 characters of label and 28 of name start in column 80 - 36
  // + 1 = 45. That leaves column 44 blank after the program name's last cell, 43.
  std::string longest(28, 'x');
  draw_status_line(s, "", longest);
  EXPECT_EQ(p.text(1, 45, 36), "ESCAPE: " + longest);
  EXPECT_EQ(p.text(1, 44, 1), " ");
}

TEST_F(Frame, FrameVariantsHaveTheirRules) {
  const std::pair<FrameVariant, std::vector<int>> cases[] = {
      {FrameVariant::menu, {2, 20}}, {FrameVariant::list, {2, 22}}, {FrameVariant::quit, {2, 19, 24}}};
  // The variants are drawn one after another, and rows without a rule are checked too, so the list
  // frame's rule in row 22 must be gone when the quit frame is drawn.
  for (const auto& [variant, rows] : cases) {
    draw_screen(s, variant, "X", "");
    for (int r = 2; r <= 24; ++r) {
      bool rule = std::find(rows.begin(), rows.end(), r) != rows.end();
      EXPECT_EQ(p.row_text(r) == std::string(80, '\xC4'), rule) << r;
    }
  }
}

TEST_F(Frame, AreaNameLoadingAndEscapeTextReplacements) {
  draw_status_line(s, "Air Mass Load on a Diaphragm", "Utilities Menu");
  EXPECT_EQ(p.text(9 - 8, 9, 28), "Air Mass Load on a Diaphragm");
  // The name field is 28 cells wide, columns 9 to 36, and the previous name fills it completely.
  // The blanks after the dots are needed to wipe out its end.
  blink_area_name(s, "Loading...                  ");
  EXPECT_EQ(p.text(1, 9, 29), "Loading...                   ");
  EXPECT_EQ(p.screen().cell(1, 9).fg, 14 + 16);
  EXPECT_EQ(p.screen().cell(1, 9).bg, 1);
  EXPECT_EQ(p.screen().fg(), 14);  // normal colours again afterwards
  show_area_name(s, "Brands");
  EXPECT_EQ(p.text(1, 9, 28), "Brands" + std::string(22, ' '));
  // The old text of 22 characters began in column 59 and the new one of 17 begins in 64, so
  // columns 59 to 63 have to be blanked.
  show_escape_text(s, "Main Menu");
  EXPECT_EQ(p.text(1, 44, 37), std::string(20, ' ') + "ESCAPE: Main Menu");
}

TEST(HelpLines, TextsAndRows) {
  EXPECT_EQ(help_line_text(HelpLine::select, 7),
            "To select: type a number from 1 to 7 and press ENTER (\x11\xC4\xC4\xD9) key");
  EXPECT_EQ(help_line_text(HelpLine::select, 15),
            "To select: type a number from 1 to 15 and press ENTER (\x11\xC4\xC4\xD9) key");
  EXPECT_EQ(help_line_text(HelpLine::erase_a), "To erase: use BACK SPACE (\x11\xC4\xC4) key");
  EXPECT_EQ(help_line_text(HelpLine::erase_b), "To erase: use BACK SPACE key (\x11\xC4\xC4)");
  EXPECT_EQ(help_line_text(HelpLine::correct_a),
            "To correct: use cursor left (\x11-) and cursor right (-\x10) keys");
  EXPECT_EQ(help_line_text(HelpLine::correct_b),
            "To correct: use cursor left (\x11-) and right keys (-\x10)");
  EXPECT_EQ(help_line_text(HelpLine::accept), "Use ENTER (\x11\xC4\xC4\xD9) key to accept.       ");
  EXPECT_EQ(help_line_text(HelpLine::highlight),
            "To highlight selection: use UP ARROW (\x18) and DOWN ARROW (\x19)");
  // These rows lie below the menu frame's rule in row 20. Several lines share a row, so two such
  // lines cannot be shown together.
  const std::pair<HelpLine, int> rows[] = {
      {HelpLine::select, 21},         {HelpLine::erase_a, 22},        {HelpLine::correct_b, 23},
      {HelpLine::previous_long, 21},  {HelpLine::select_deselect, 22}, {HelpLine::finished, 23},
      {HelpLine::accept_character, 22}, {HelpLine::accept_date, 21}};
  for (auto [line, row] : rows) EXPECT_EQ(help_line_row(line), row);
}

// The general rule is (80 - length) / 2 rounded down, plus 1; the error screen rounds the half up
// and adds nothing, but does not go below column 1. Length 45 gives 18 by both, length 48 gives 17
// and 16.
TEST(Centring, TheTwoRules) {
  const std::tuple<int, int, int> cases[] = {
      // length, general, error screen
      {24, 29, 28}, {45, 18, 18}, {48, 17, 16}, {28, 27, 26}, {1, 40, 40}, {80, 1, 1}, {0, 41, 40},
  };
  for (auto [length, general, error] : cases) {
    EXPECT_EQ(center_column(length), general) << length;
    EXPECT_EQ(error_center_column(length), error) << length;
  }
}

TEST(Clock, TwelveHourText) {
  // Hours above 12 lose 12 and are padded with a blank, so 13 becomes " 1", while a morning 08
  // keeps its zero. The text stays 11 characters wide either way.
  const std::pair<const char*, const char*> cases[] = {
      {"00:07:09", "12:07:09 AM"}, {"12:00:00", "12:00:00 PM"}, {"13:00:00", " 1:00:00 PM"},
      {"08:15:00", "08:15:00 AM"}, {"23:59:59", "11:59:59 PM"}, {"13:05:30", " 1:05:30 PM"},
      {"11:59:59", "11:59:59 AM"}, {"22:00:00", "10:00:00 PM"},
  };
  for (auto [time, text] : cases) EXPECT_EQ(clock_text(time), text) << time;
}

}  // namespace
}  // namespace vela
