/*
 * Draws on a fresh 640 by 200 one-bit GraphicsScreen and compares the pixels with what the calls
 * should have left. point() answers for single pixels, while lit_pixels() totals the whole screen,
 * so a stray or missing pixel is caught even where no point is probed. Fills lean on lines and
 * boxes drawn first as borders, and line_to() and draw() start from the pen the previous call
 * left. The last test switches HeadlessPlatform between its text and graphics surfaces.
 */
#include "platform/graphics_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/error.h"
#include "platform/font_8x8.h"
#include "platform/headless_platform.h"
#include "support/program_dir.h"

namespace vela {
namespace {

using test::error_code_of;

int lit_pixels(const GraphicsScreen& g) {
  int n = 0;
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x) n += g.point(x, y);
  return n;
}

TEST(GraphicsScreen, ImageIsTheInterleavedAdapterLayout) {
  GraphicsScreen g;
  g.set_point(0, 0);
  g.set_point(9, 1);      // odd row 1 starts at byte 8192; x = 9 is bit 6 of its second byte
  g.set_point(639, 199);  // last byte of the last odd row
  g.set_point(7, 2);      // even row 2 starts at byte 80
  // A reference, not a copy: the check of img[0] after the pixel is erased relies on seeing the
  // live image.
  const GraphicsImage& img = g.image();
  EXPECT_EQ(img[0], 0x80);
  EXPECT_EQ(img[8193], 0x40);
  EXPECT_EQ(img[8192 + 99 * 80 + 79], 0x01);
  EXPECT_EQ(img[80], 0x01);
  EXPECT_EQ(lit_pixels(g), 4);
  g.set_point(0, 0, 0);
  EXPECT_EQ(img[0], 0);
  EXPECT_EQ(g.point(9, 1), 1);
}

// Coordinates outside the screen are no error: writes are dropped and reads give 0. Lines and
// boxes keep their visible part, so the filled box from (-50, -50) to (2, 1) leaves columns 0 to 2
// of rows 0 and 1, six pixels.
TEST(GraphicsScreen, OffScreenIsClippedAndReadsZero) {
  GraphicsScreen g;
  g.set_point(-1, 0);
  g.set_point(640, 5);
  g.set_point(3, 200);
  EXPECT_EQ(lit_pixels(g), 0);
  EXPECT_EQ(g.point(-1, 0), 0);
  EXPECT_EQ(g.point(0, 200), 0);
  // A line from far off the screen draws exactly its part on the screen.
  g.line(-100000, 50, 100000, 50);
  EXPECT_EQ(lit_pixels(g), graphics_width);
  g.clear();
  g.line(320, -5, 320, 1000000000);
  EXPECT_EQ(lit_pixels(g), graphics_height);
  g.clear();
  g.filled_box(-50, -50, 2, 1);
  EXPECT_EQ(lit_pixels(g), 3 * 2);
}

// The colour must be refused before the first pixel is written: a call that drew part of its shape
// and then failed would leave the final count above 0.
TEST(GraphicsScreen, ColoursOtherThanZeroAndOneFailWithCode5) {
  GraphicsScreen g;
  EXPECT_EQ(error_code_of([&] { g.set_point(1, 1, 2); }), 5);
  EXPECT_EQ(error_code_of([&] { g.line(0, 0, 5, 5, -1); }), 5);
  EXPECT_EQ(error_code_of([&] { g.box(0, 0, 5, 5, 3); }), 5);
  EXPECT_EQ(error_code_of([&] { g.filled_box(0, 0, 5, 5, 2); }), 5);
  EXPECT_EQ(error_code_of([&] { g.fill(1, 1, 1, 2); }), 5);
  EXPECT_EQ(error_code_of([&] { g.draw("R5", 7); }), 5);
  EXPECT_EQ(lit_pixels(g), 0);
}

struct LineCase {
  int x1, y1, x2, y2;
};

// A line takes one step per pixel along its longer axis, so its count is the larger distance plus
// one for the start. From (5, 5) to (8, 100) that is max(3, 95) + 1 = 96, and a line of one point
// gives 1. The pen must end on the second point, since line_to() goes on from there.
TEST(GraphicsScreen, LinesIncludeBothEndsWithOnePixelPerStep) {
  const LineCase cases[] = {
      {10, 10, 10, 10}, {0, 12, 639, 12}, {200, 20, 200, 160}, {639, 160, 200, 20},
      {100, 19, 105, 14}, {105, 14, 95, 14}, {0, 199, 639, 0},  {5, 5, 8, 100},
  };
  for (const LineCase& c : cases) {
    GraphicsScreen g;
    g.line(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EXPECT_EQ(g.point(c.x1, c.y1), 1);
    EXPECT_EQ(g.point(c.x2, c.y2), 1);
    EXPECT_EQ(lit_pixels(g), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
    EXPECT_EQ(g.pen(), (Point{c.x2, c.y2}));
  }
}

TEST(GraphicsScreen, LineOfSlopeOneHalfStepsEvenly) {
  GraphicsScreen g;
  g.line(0, 0, 10, 5);
  // One pixel per column, each within half a pixel of the true line.
  for (int x = 0; x <= 10; ++x) {
    int lit_in_column = 0;
    for (int y = 0; y <= 5; ++y)
      if (g.point(x, y)) {
        ++lit_in_column;
        EXPECT_LE(std::abs(2 * y - x), 1) << "x=" << x << " y=" << y;
      }
    EXPECT_EQ(lit_in_column, 1) << "x=" << x;
  }
}

// The first pixel takes bit 15 and the next ones take the lower bits, starting over after 16.
// 0x4444 is 0100 repeated, so pixels 1, 5, 9 and so on are lit; 0x8000 lights pixels 0, 16, 32.
TEST(GraphicsScreen, PatternStartsAtBit15AndLeavesPixelsOfClearBits) {
  struct Case {
    std::uint16_t pattern;
    int period, lit_at;  // pixel k of the line is lit when k % period == lit_at
  };
  for (Case c : {Case{0x5555, 2, 1}, Case{0x4444, 4, 1}, Case{0x8000, 16, 0}}) {
    GraphicsScreen g;
    g.set_point(238, 20);  // under a clear bit: must stay lit
    g.line(238, 20, 238, 160, 1, c.pattern);
    for (int y = 21; y <= 160; ++y)
      EXPECT_EQ(g.point(238, y), (y - 20) % c.period == c.lit_at ? 1 : 0)
          << std::hex << c.pattern << std::dec << " y=" << y;
    EXPECT_EQ(g.point(238, 20), 1);
  }
  // Colour 0 with a pattern clears only the pixels of set bits.
  GraphicsScreen g;
  g.line(0, 60, 15, 60);
  g.line(0, 60, 15, 60, 0, 0x4040);
  for (int x = 0; x <= 15; ++x) EXPECT_EQ(g.point(x, 60), x == 1 || x == 9 ? 0 : 1) << x;
}

TEST(GraphicsScreen, BoxIsTheOutlineAndFilledBoxTheWholeRectangle) {
  GraphicsScreen g;
  g.box(639, 186, 161, 173);
  EXPECT_EQ(lit_pixels(g), 2 * (639 - 161 + 1) + 2 * (186 - 173 - 1));
  for (Point p : {Point{161, 173}, Point{639, 173}, Point{161, 186}, Point{639, 186}, Point{400, 173},
                  Point{161, 180}})
    EXPECT_EQ(g.point(p.x, p.y), 1) << p.x << "," << p.y;
  EXPECT_EQ(g.point(162, 174), 0);
  EXPECT_EQ(g.point(400, 180), 0);

  g.clear();
  g.filled_box(10, 20, 13, 22);
  EXPECT_EQ(lit_pixels(g), 4 * 3);
  EXPECT_EQ(g.point(13, 22), 1);
  EXPECT_EQ(g.point(14, 22), 0);
  g.filled_box(11, 21, 12, 21, 0);
  EXPECT_EQ(lit_pixels(g), 10);
}

TEST(GraphicsScreen, FillStopsAtTheBorderAndNeverCrossesIt) {
  GraphicsScreen g;
  g.box(200, 20, 639, 160);
  g.line(300, 20, 300, 160);  // splits the box in two
  g.fill(250, 90, 1, 1);
  EXPECT_EQ(g.point(201, 21), 1);
  EXPECT_EQ(g.point(299, 159), 1);
  EXPECT_EQ(g.point(301, 21), 0);   // the other half
  EXPECT_EQ(g.point(199, 90), 0);   // outside
  EXPECT_EQ(g.point(250, 161), 0);
  // The left half counts with its borders, 101 * 141 = 14241. The unfilled right half adds its top
  // and bottom edges, 2 * 339 = 678, and the 139 pixels of its right side between the corners:
  // 15058.
  EXPECT_EQ(lit_pixels(g), (300 - 200 + 1) * (160 - 20 + 1) + 2 * (639 - 300) + (160 - 20 - 1));
}

TEST(GraphicsScreen, ReadoutMarkerIsFilledAndErasedAgain) {
  GraphicsScreen g;
  const int x = 420;
  g.line(x, 19, x + 5, 14);
  g.line_to(x - 5, 14);
  g.line_to(x, 19);
  g.fill(x, 17, 1, 1);
  // A filled triangle: row 14 from x-5 to x+5, narrowing to the tip at row 19.
  for (int y = 14; y <= 19; ++y)
    for (int dx = -6; dx <= 6; ++dx)
      EXPECT_EQ(g.point(x + dx, y), std::abs(dx) <= 19 - y ? 1 : 0) << dx << "," << y;
  // The erasing repeats the drawing with colour 0: the dark outline then bounds a fill that stops
  // at colour 0, and only the inside is left to clear.
  g.line(x, 19, x + 5, 14, 0);
  g.line_to(x - 5, 14, 0);
  g.line_to(x, 19, 0);
  g.fill(x, 17, 0, 0);
  EXPECT_EQ(lit_pixels(g), 0);
}

TEST(GraphicsScreen, FillOfTheWholeScreenAndOfACombDoesNotRecurse) {
  GraphicsScreen g;
  // Lines at x = 1, 5, 9 leave a gap in row 199 and those at x = 3, 7, 11 a gap in row 0. The fill
  // must go down one even column and up the next, a path of 320 * 200 + 320 = 64320 pixels, which
  // would nest very deep if each pixel called the next.
  for (int x = 1; x < graphics_width; x += 2) g.line(x, x % 4 == 1 ? 0 : 1, x, x % 4 == 1 ? 198 : 199);
  EXPECT_EQ(lit_pixels(g), graphics_width / 2 * 199);
  g.fill(0, 0, 1, 1);  // one winding path through every gap reaches every pixel
  EXPECT_EQ(lit_pixels(g), graphics_width * graphics_height);
  g.fill(0, 0, 0, 0);
  EXPECT_EQ(lit_pixels(g), 0);
}

TEST(GraphicsScreen, FillStartingOnTheBorderOrOffScreenDoesNothing) {
  GraphicsScreen g;
  g.box(10, 10, 20, 20);
  g.fill(10, 15, 1, 1);
  g.fill(-1, 15, 1, 1);
  EXPECT_EQ(lit_pixels(g), 40);
}

TEST(GraphicsScreen, GetAndPutRestoreAColumnExactly) {
  GraphicsScreen g;
  g.line(200, 20, 639, 160);
  g.line(420, 20, 420, 160, 1, 0x5555);
  PixelBlock column = g.get(420, 20, 420, 160);
  EXPECT_EQ(column.width, 1);
  EXPECT_EQ(column.height, 141);
  GraphicsImage before = g.image();
  g.line(420, 20, 420, 160);  // the read-out line
  EXPECT_NE(g.image(), before);
  // Has to write the block's dark pixels too: the solid line lit the gaps of the dotted one, and
  // only zeros from the block darken them again.
  g.put(420, 20, column);
  EXPECT_EQ(g.image(), before);

  PixelBlock block = g.get(205, 30, 200, 20);  // corners in any order
  EXPECT_EQ(block.width, 6);
  EXPECT_EQ(block.height, 11);
  GraphicsScreen other;
  other.filled_box(0, 0, 20, 20);
  other.put(2, 3, block);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(other.point(2 + x, 3 + y), g.point(200 + x, 20 + y));
  EXPECT_EQ(other.point(8, 3), 1);  // beside the block: untouched
  other.put(638, 198, block);       // clipped at the edge
  EXPECT_EQ(other.point(639, 199), g.point(201, 21));
}

TEST(GraphicsScreen, DrawMovesThePenAndDrawsEachStroke) {
  GraphicsScreen g;
  g.move_pen(100, 20);
  g.draw("R388D153L388");
  EXPECT_EQ(g.pen(), (Point{100, 173}));
  EXPECT_EQ(g.point(100, 20), 1);
  EXPECT_EQ(g.point(488, 20), 1);
  EXPECT_EQ(g.point(488, 173), 1);
  EXPECT_EQ(g.point(100, 173), 1);
  EXPECT_EQ(g.point(100, 100), 0);  // no fourth side
  EXPECT_EQ(lit_pixels(g), 389 + 153 + 388);

  // The digit 2 of the axis labels, blanks between moves.
  g.clear();
  g.move_pen(185, 58);
  g.set_point(185, 58);
  g.draw("R5 D2 L5 D2 R5");
  const char* rows[] = {"######", ".....#", "######", "#.....", "######"};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(g.point(185 + x, 58 + y), rows[y][x] == '#') << x << "," << y;
}

// R5D and R5;U2 begin with a good stroke, so the whole string has to be checked before drawing
// starts. Otherwise the pen would already have left (320, 100), where a new screen puts it.
TEST(GraphicsScreen, MalformedDrawStringsFailWith5AndDrawNothing) {
  for (const char* moves : {"X5", "R", "R5D", "5", "R-3", "R99999", "R5;U2"}) {
    GraphicsScreen g;
    EXPECT_EQ(error_code_of([&] { g.draw(moves); }), 5) << moves;
    EXPECT_EQ(lit_pixels(g), 0) << moves;
    EXPECT_EQ(g.pen(), (Point{320, 100})) << moves;
  }
}

// Text rows and columns count from 1 and a cell is 8 by 8 pixels, so row 23, column 22 covers x =
// 168 to 175 and y = 176 to 183. The screen is lit beforehand so that the dark pixels of the
// glyphs, and of the space written last, are seen to be put down as well.
TEST(GraphicsScreen, TextReplacesItsCellAndReadsBackFromThePixels) {
  GraphicsScreen g;
  g.filled_box(0, 0, 639, 199);
  g.write_at(23, 22, "Vb (L):");
  EXPECT_EQ(g.text(23, 22, 7), "Vb (L):");
  // Column 28 is the colon: its cell holds exactly the glyph, colour 1 on 0.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(g.image()[(((22 * 8 + i) % 2) * 8192) + ((22 * 8 + i) / 2) * 80 + 27], font_8x8[':'][i]);
  EXPECT_EQ(g.cell(23, 21).ch, 0xDB);  // still all lit: the pixels of the full block
  EXPECT_EQ(g.point(20 * 8 + 7, 22 * 8), 1);
  g.write_at(23, 22, " ");
  EXPECT_EQ(g.cell(23, 22).ch, ' ');
  for (int y = 176; y < 184; ++y)
    for (int x = 168; x < 176; ++x) EXPECT_EQ(g.point(x, y), 0);
  EXPECT_EQ(g.point(167, 176), 1);
}

TEST(GraphicsScreen, EveryGlyphReadsBackAsItsCharacterOrThePreferredTwin) {
  GraphicsScreen g;
  for (int ch = 1; ch < 256; ++ch) {
    int row = 1 + ch / 80, col = 1 + ch % 80;
    g.write_at(row, col, std::string(1, static_cast<char>(ch)));
    std::uint8_t expected = static_cast<std::uint8_t>(ch);
    if (ch == 0xFF) expected = ' ';  // blank like the space
    EXPECT_EQ(g.cell(row, col).ch, expected) << ch;
  }
  g.write_at(10, 1, std::string(1, '\0'));
  EXPECT_EQ(g.cell(10, 1).ch, ' ');
  // Disturbing one pixel makes a cell no character.
  g.write_at(12, 5, "A");
  g.set_point(4 * 8, 11 * 8 + 7);
  EXPECT_EQ(g.cell(12, 5).ch, 0);
}

TEST(GraphicsScreen, VersionMovesOnWithEveryChangeOfPixelsOrOfACellsText) {
  GraphicsScreen g;
  // Writes the blank once before the version is taken, so that writing it again below repeats an
  // existing state. Likewise the second set_point() and the fill from a lit pixel change nothing.
  g.write_at(20, 20, " ");
  auto v = g.version();
  g.set_point(5, 5);
  EXPECT_GT(g.version(), v);
  v = g.version();
  g.set_point(5, 5);
  g.write_at(20, 20, " ");
  g.fill(5, 5, 1, 1);
  EXPECT_EQ(g.version(), v);
  g.write_at(20, 20, "x");
  EXPECT_GT(g.version(), v);
  // The same pixels, now written as text: the character form shows them otherwise.
  g.line(0, 7, 639, 7);
  v = g.version();
  g.write_at(1, 1, "_");
  EXPECT_GT(g.version(), v);
}

TEST(GraphicsScreen, LoadImageReplacesFromTheStartAndKeepsTheGapsZero) {
  GraphicsScreen g;
  g.set_point(639, 199);
  // 8192 bytes cover the even rows alone: 100 * 80 = 8000 picture bytes, then 192 that no row
  // shows, which must stay 0 even though 0xFF is given. Row 199 lies in the later half and keeps
  // its pixel.
  std::vector<std::uint8_t> bytes(8192, 0xFF);
  g.load_image(bytes);
  EXPECT_EQ(g.point(0, 0), 1);
  EXPECT_EQ(g.point(639, 198), 1);
  EXPECT_EQ(g.point(639, 199), 1);  // beyond the bytes given: as it was
  EXPECT_EQ(g.image()[8000], 0);
  EXPECT_EQ(g.image()[8191], 0);
}

TEST(Platform, GraphicsModeMakesTheGraphicsGridTheActiveSurface) {
  HeadlessPlatform p(std::filesystem::temp_directory_path());
  p.screen().write_at(2, 1, "text");
  p.graphics().set_point(1, 1);
  p.select_graphics_mode();
  EXPECT_TRUE(p.graphics_mode());
  EXPECT_EQ(&p.screen(), static_cast<Screen*>(&p.graphics()));
  EXPECT_EQ(p.graphics().point(1, 1), 0);  // cleared
  p.screen().write_at(5, 10, "Hello");
  EXPECT_EQ(p.row_trimmed(5), "         Hello");
  EXPECT_EQ(p.graphics().point(9 * 8 + 1, 4 * 8 + 1), font_8x8['H'][1] >> 6 & 1);
  EXPECT_EQ(p.text_screen().text(2, 1, 4), "text");  // the text screen keeps its cells

  // The colour is set before the switch because the clearing on return to text mode must use it:
  // row 2 loses its text and takes background 1.
  p.text_screen().set_color(14, 1);
  p.select_text_mode();
  EXPECT_FALSE(p.graphics_mode());
  EXPECT_EQ(&p.screen(), static_cast<Screen*>(&p.text_screen()));
  EXPECT_EQ(p.row_trimmed(2), "");
  EXPECT_EQ(p.screen().cell(2, 1).bg, 1);
  EXPECT_EQ(p.graphics().text(5, 10, 5), "Hello");  // pixels stay readable
}

}  // namespace
}  // namespace vela
