#include "platform/sixel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/image_pixels.h"
#include "support/graph_picture.h"

namespace vela {
namespace {

// A terminal's picture as far as sixel images paint it: -1 where nothing was
// painted yet, else 0 for black and 1 for white.
struct Canvas {
  CellSize cell;
  int width, height;
  std::vector<int> px;
  std::vector<bool> painted;  // by the last decode
  bool scrolling = false;     // the sixel scrolling mode is set
  explicit Canvas(CellSize c)
      : cell(c), width(80 * c.width), height(25 * c.height), px(width * height, -1), painted(px.size()) {}
  int at(int x, int y) const { return px[y * width + x]; }
};

int number(const std::string& s, std::size_t& i) {
  int n = 0;
  while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
  return n;
}

// Decodes what a presenter sends, as a VT340-like terminal in sixel
// scrolling mode draws it: cursor save, restore and position, and sixel
// images at the cursor's cell (raster attributes, colour definitions in RGB
// or HLS and selections, repeats, carriage returns, new lines). Register 0
// is black until defined; the others must be defined before use. With P2 =
// 0 an image that holds data first paints its raster area in colour
// register 0. Anything else fails the test.
void decode(const std::string& s, Canvas& canvas) {
  std::fill(canvas.painted.begin(), canvas.painted.end(), false);
  bool& scrolling = canvas.scrolling;
  int row = 1, col = 1, saved_row = 1, saved_col = 1;
  for (std::size_t i = 0; i < s.size();) {
    auto starts = [&](const char* p) { return s.compare(i, std::strlen(p), p) == 0; };
    if (starts("\x1b" "7")) { saved_row = row, saved_col = col, i += 2; continue; }
    if (starts("\x1b" "8")) { row = saved_row, col = saved_col, i += 2; continue; }
    if (starts("\x1b[?80l")) { scrolling = true; i += 6; continue; }
    if (starts("\x1b[") && isdigit(static_cast<unsigned char>(s[i + 2]))) {
      i += 2;
      row = number(s, i);
      ASSERT_EQ(s[i], ';');
      ++i;
      col = number(s, i);
      ASSERT_EQ(s[i], 'H');
      ++i;
      continue;
    }
    ASSERT_TRUE(starts("\x1bPq") || starts("\x1bP;1q")) << "unexpected bytes at " << i << ": " << s.substr(i, 20);
    ASSERT_TRUE(scrolling) << "an image at the cursor needs the scrolling mode";
    const bool transparent = s[i + 2] == ';';
    i += transparent ? 5 : 3;
    const int x0 = (col - 1) * canvas.cell.width, y0 = (row - 1) * canvas.cell.height;
    int x = 0, y = 0, colour = -1, declared_w = 0, declared_h = 0;
    std::map<int, int> registers = {{0, 0}};
    bool filled = transparent;
    auto paint = [&](int px, int py, int value) {
      ASSERT_LT(px, declared_w);
      ASSERT_LT(py, declared_h) << "painted below the declared height";
      ASSERT_LT(x0 + px, canvas.width);
      ASSERT_LT(y0 + py, canvas.height) << "painted below the terminal";
      std::size_t k = static_cast<std::size_t>((y0 + py) * canvas.width + x0 + px);
      canvas.px[k] = value;
      canvas.painted[k] = true;
    };
    for (;;) {
      ASSERT_LT(i, s.size()) << "image not ended";
      char ch = s[i];
      if (ch == '\x1b') {
        ASSERT_EQ(s[i + 1], '\\');
        i += 2;
        break;
      }
      if (ch == '"') {
        ++i;
        EXPECT_EQ(number(s, i), 1);
        ++i;
        EXPECT_EQ(number(s, i), 1);
        if (s[i] == ';') {
          ++i;
          declared_w = number(s, i), ++i;
          declared_h = number(s, i);
        } else {
          ASSERT_TRUE(transparent) << "a filled image needs its size";
          declared_w = canvas.width, declared_h = canvas.height;
        }
      } else if (ch == '#') {
        ++i;
        int n = number(s, i);
        if (i < s.size() && s[i] == ';') {  // a definition: #n;2;r;g;b or #n;1;h;l;s
          int v[4];
          for (int& k : v) ++i, k = number(s, i);
          if (v[0] == 2) {
            ASSERT_TRUE((v[1] == 0 && v[2] == 0 && v[3] == 0) || (v[1] == 100 && v[2] == 100 && v[3] == 100));
            registers[n] = v[1] == 100;
          } else {
            ASSERT_EQ(v[0], 1);
            ASSERT_TRUE((v[2] == 0 || v[2] == 100) && v[3] == 0) << "not black or white";
            registers[n] = v[2] == 100;
          }
        } else {
          ASSERT_TRUE(registers.count(n)) << "colour " << n << " selected undefined";
          colour = n;
        }
      } else if (ch == '$') {
        x = 0, ++i;
      } else if (ch == '-') {
        x = 0, y += 6, ++i;
      } else {
        if (!filled) {
          ASSERT_TRUE(registers.count(0));
          for (int py = 0; py < declared_h; ++py)
            for (int px = 0; px < declared_w; ++px) paint(px, py, registers[0]);
          filled = true;
        }
        int repeat = 1;
        if (ch == '!') ++i, repeat = number(s, i), ch = s[i];
        ASSERT_GE(ch, '?');
        ASSERT_LE(ch, '~');
        ++i;
        if (ch != '?') {
          ASSERT_GE(colour, 0) << "no colour selected";
        }
        for (int r = 0; r < repeat; ++r, ++x)
          for (int bit = 0; bit < 6; ++bit)
            if ((ch - '?') >> bit & 1) paint(x, y + bit, registers[colour]);
      }
    }
  }
}

// Every terminal pixel of rows 1..rows shows the screen pixel under its
// middle; the rows below are not painted.
void expect_shows(const Canvas& canvas, const GraphicsImage& image, int rows) {
  const CellSize cell = canvas.cell;
  int wrong = 0;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      int want = y < rows * cell.height
                     ? image_pixels::pixel(image, screen_pixel_under(x, cell.width), screen_pixel_under(y, cell.height))
                     : -1;
      if (canvas.at(x, y) != want && ++wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(Sixel, TheWholeScreenDecodesBackToTheImage) {
  GraphicsScreen screen;
  test::draw_graph(screen);
  for (CellSize cell : {CellSize{8, 8}, CellSize{10, 20}, CellSize{9, 19}, CellSize{7, 13}}) {
    SCOPED_TRACE(testing::Message() << cell.width << "x" << cell.height);
    SixelPresenter presenter(cell);
    Canvas canvas(cell);
    decode(presenter.update(screen.image(), 25), canvas);
    expect_shows(canvas, screen.image(), 25);
    Canvas without_last_row(cell);
    presenter.forget();
    decode(presenter.update(screen.image(), 24), without_last_row);
    expect_shows(without_last_row, screen.image(), 24);
  }
}

TEST(Sixel, AChangeIsPaintedAtItsOwnCellsOnly) {
  const CellSize cell{10, 20};
  GraphicsScreen screen;
  test::draw_graph(screen);
  test::ReadoutLine line(screen, 420);
  SixelPresenter presenter(cell);
  Canvas terminal(cell);
  std::string first = presenter.update(screen.image(), 24);
  decode(first, terminal);
  EXPECT_TRUE(presenter.update(screen.image(), 24).empty());

  for (int x : {421, 424, 430, 429, 300}) {
    GraphicsImage before = screen.image();
    line.move_to(x);
    screen.write_at(22, 9, std::to_string(x));  // a read-out value far from the line
    std::string step = presenter.update(screen.image(), 24);
    EXPECT_LT(step.size() * 10, first.size()) << x;
    decode(step, terminal);
    for (int r = 1; r <= 24; ++r)
      for (int c = 1; c <= 80; ++c) {
        bool painted = false;
        for (int y = (r - 1) * cell.height; y < r * cell.height && !painted; ++y)
          for (int px = (c - 1) * cell.width; px < c * cell.width && !painted; ++px)
            painted = terminal.painted[static_cast<std::size_t>(y * terminal.width + px)];
        // A painted cell lies within a rectangle of the changed cells.
        if (!painted) continue;
        bool near_change = false;
        for (const CellRect& region : changed_regions(screen.image(), before, 24))
          near_change = near_change || region.contains(CellRect{r, c, 1, 1});
        EXPECT_TRUE(near_change) << "cell " << r << "," << c << " after the move to " << x;
      }
    expect_shows(terminal, screen.image(), 24);
  }
}

TEST(Sixel, ABlinkingCursorMarkSendsOnlyItsCell) {
  // The mark "_" at (23, 44) over a blank cell, at cells of 10 x 20 pixels:
  // terminal rows 17-19 of the cell show its glyph's row 7, bit 5 of the
  // third band and bits 0 and 1 of the fourth. On: the mark's pixels alone,
  // transparent, in white. Off: the cell filled black, with no data but a
  // blank sixel, shorter than painting the mark's pixels black.
  const CellSize cell{10, 20};
  GraphicsScreen screen;
  test::draw_graph(screen);
  SixelPresenter presenter(cell);
  Canvas terminal(cell);
  decode(presenter.update(screen.image(), 24), terminal);
  for (int flip = 0; flip < 4; ++flip) {
    screen.write_at(23, 44, flip % 2 ? " " : "_");
    std::string step = presenter.update(screen.image(), 24);
    if (flip % 2 == 0)
      EXPECT_EQ(step, "\x1b" "7\x1b[23;44H\x1bP;1q\"1;1#1;1;0;100;0--#1!10_-!10B\x1b\\\x1b" "8");
    else
      EXPECT_EQ(step, "\x1b" "7\x1b[23;44H\x1bPq\"1;1;10;20?\x1b\\\x1b" "8");
    decode(step, terminal);
    expect_shows(terminal, screen.image(), 24);
  }
}

TEST(Sixel, TheDeviceAttributesSayWhetherSixelIsOffered) {
  EXPECT_TRUE(sixel::offered_by("\x1b[?63;1;2;4;6;9;15;22c"));
  EXPECT_TRUE(sixel::offered_by("\x1b[?4c"));
  EXPECT_FALSE(sixel::offered_by("\x1b[?62;14;42c"));  // 14 and 42 hold a 4 but are others
  EXPECT_FALSE(sixel::offered_by("\x1b[?6c"));
  EXPECT_FALSE(sixel::offered_by("\x1b[4;500;800t"));
}

}  // namespace
}  // namespace vela
