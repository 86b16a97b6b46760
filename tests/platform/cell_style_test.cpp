#include "platform/cell_style.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace vela {
namespace {

TEST(CellStyle, ColoursAndTheAttributesThatStandInForThem) {
  using enum TerminalColors;
  struct Case {
    const char* name;
    Cell cell;
    TerminalColors colors;
    CellStyle style;
  };
  const Case cases[] = {
      // Without colours only reverse video and blinking can be shown.
      {"grey on black", {'A', 7, 0}, none, {}},
      {"its reverse video", {'A', 0, 7}, none, {.reverse = true}},
      {"yellow on blue", {'A', 14, 1}, none, {}},
      {"its reverse video, blue on brown", {'A', 1, 6}, none, {.reverse = true}},
      {"bright text on a darker ground", {'A', 9, 1}, none, {}},
      {"black on black", {'A', 0, 0}, none, {}},
      {"blinking", {'A', 7 + blink_attribute, 0}, none, {.blink = true}},
      {"blinking reverse", {'A', 0 + blink_attribute, 7}, none, {.blink = true, .reverse = true}},
      // Eight colours: a bright foreground is its dark half in bold.
      {"eight: yellow on blue", {'A', 14, 1}, eight, {.fg = COLOR_YELLOW, .bg = COLOR_BLUE, .bold = true}},
      {"eight: brown on cyan", {'A', 6, 3}, eight, {.fg = COLOR_YELLOW, .bg = COLOR_CYAN}},
      {"eight: blinking red", {'A', 4 + blink_attribute, 0}, eight,
       {.fg = COLOR_RED, .bg = COLOR_BLACK, .blink = true}},
      // Sixteen colours show the bright ones themselves.
      {"sixteen: yellow on blue", {'A', 14, 1}, sixteen, {.fg = COLOR_YELLOW + 8, .bg = COLOR_BLUE}},
      {"sixteen: grey on magenta", {'A', 7, 5}, sixteen, {.fg = COLOR_WHITE, .bg = COLOR_MAGENTA}},
  };
  for (const Case& c : cases) EXPECT_EQ(cell_style(c.cell, c.colors), c.style) << c.name;
}

}  // namespace
}  // namespace vela
