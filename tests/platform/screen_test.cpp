#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/error.h"

namespace vela {
namespace {

TEST(Screen, WritesAtTheCursorInTheCurrentColoursAndWrapsAtColumn80) {
  TextScreen s;
  s.set_color(14, 1);
  s.write_at(3, 78, "abcd");
  EXPECT_EQ(s.text(3, 78, 3), "abc");
  EXPECT_EQ(s.text(4, 1, 1), "d");
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(s.col(), 2);
  EXPECT_EQ(s.cell(3, 78).fg, 14);
  EXPECT_EQ(s.cell(3, 78).bg, 1);
  EXPECT_EQ(s.cell(3, 77).fg, 7);  // untouched cells keep the colours they had
}

TEST(Screen, ClearFillsWithTheCurrentColoursAndHomesTheCursor) {
  TextScreen s;
  s.write_at(10, 10, "x");
  s.set_color(0, 7);
  s.clear();
  EXPECT_EQ(s.row_text(10), std::string(80, ' '));
  EXPECT_EQ(s.cell(25, 80).bg, 7);
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.col(), 1);
}

TEST(Screen, NothingIsWrittenBelowRow25) {
  TextScreen s;
  s.write_at(25, 79, "xyz");
  EXPECT_EQ(s.text(25, 79, 2), "xz");  // the last cell takes what comes after
  EXPECT_EQ(s.row(), 25);
}

TEST(Screen, RefusesColoursAndPositionsOutOfRange) {
  TextScreen s;
  for (auto [fg, bg] : {std::pair{32, 0}, {-1, 0}, {7, 8}, {7, -1}}) {
    try {
      s.set_color(fg, bg);
      ADD_FAILURE() << fg << "," << bg << " accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), 5);
    }
  }
  EXPECT_THROW(s.locate(26, 1), Error);
  EXPECT_THROW(s.locate(1, 81), Error);
  EXPECT_THROW(s.set_border(16), Error);
  s.set_color(31, 7);  // blinking bright white on grey is fine
  EXPECT_EQ(s.fg(), 31);
}

TEST(Cp437, ShowsTheGlyphsOfControlCodesAndBoxCharacters) {
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x01, "☺"}, {0x10, "►"}, {0x11, "◄"}, {0x18, "↑"}, {0x19, "↓"}, {0x7F, "⌂"},
      {0xB3, "│"}, {0xBA, "║"}, {0xC4, "─"}, {0xC9, "╔"}, {0xCD, "═"}, {0xD9, "┘"},
      {0xDB, "█"}, {0xE3, "π"}, {0xFD, "²"}, {'A', "A"},
  };
  for (auto [code, utf8] : cases)
    EXPECT_EQ(cp437::to_utf8(std::string(1, static_cast<char>(code))), utf8) << int(code);
}

TEST(Cp437, EveryCodeFromOneUpComesBackFromItsUnicodeCharacter) {
  for (int c = 1; c < 256; ++c)
    EXPECT_EQ(cp437::from_unicode(cp437::to_unicode(static_cast<std::uint8_t>(c))), c) << c;
}

}  // namespace
}  // namespace vela
