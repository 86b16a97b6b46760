#include "platform/sixel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "support/graph_picture.h"
#include "platform/image_pixels.h"

namespace vela {
namespace {

// A terminal's picture as far as sixel images paint it: -1 where nothing was
// painted yet, else the colour register number.
struct Canvas {
  int width, height;
  std::vector<int> px;
  Canvas(CellSize cell) : width(80 * cell.width), height(25 * cell.height), px(width * height, -1) {}
  int at(int x, int y) const { return px[y * width + x]; }
};

int number(const std::string& s, std::size_t& i) {
  int n = 0;
  while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
  return n;
}

// Decodes what a presenter sends: cursor save, restore and home, the display
// mode switches, and sixel images (raster attributes, colours, repeats,
// carriage returns and new lines). Images start at the top left corner, as
// the display mode puts them. Anything else fails the test.
void decode(const std::string& s, Canvas& canvas) {
  bool display_mode = false;
  for (std::size_t i = 0; i < s.size();) {
    auto starts = [&](const char* p) { return s.compare(i, std::strlen(p), p) == 0; };
    if (starts("\x1b" "7") || starts("\x1b" "8")) { i += 2; continue; }
    if (starts("\x1b[?80h")) { display_mode = true; i += 6; continue; }
    if (starts("\x1b[?80l")) { display_mode = false; i += 6; continue; }
    if (starts("\x1b[H")) { i += 3; continue; }
    ASSERT_TRUE(starts("\x1bP0;1;0q")) << "unexpected bytes at " << i << ": " << s.substr(i, 20);
    ASSERT_TRUE(display_mode);
    i += 8;
    int x = 0, y = 0, colour = 0, declared_w = 0, declared_h = 0;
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
        number(s, i), ++i, number(s, i), ++i;
        declared_w = number(s, i), ++i;
        declared_h = number(s, i);
        ASSERT_LE(declared_w, canvas.width);
        ASSERT_LE(declared_h, canvas.height);
      } else if (ch == '#') {
        ++i;
        colour = number(s, i);
        if (i < s.size() && s[i] == ';') {  // a definition: #n;2;r;g;b
          for (int k = 0; k < 4; ++k) ++i, number(s, i);
        }
      } else if (ch == '$') {
        x = 0, ++i;
      } else if (ch == '-') {
        x = 0, y += 6, ++i;
      } else {
        int repeat = 1;
        if (ch == '!') ++i, repeat = number(s, i), ch = s[i];
        ASSERT_GE(ch, '?');
        ASSERT_LE(ch, '~');
        ++i;
        for (int r = 0; r < repeat; ++r, ++x)
          for (int bit = 0; bit < 6; ++bit)
            if ((ch - '?') >> bit & 1) {
              ASSERT_LT(x, declared_w);
              ASSERT_LT(y + bit, declared_h) << "painted below the declared height";
              canvas.px[(y + bit) * canvas.width + x] = colour;
            }
      }
    }
  }
}

// Every terminal pixel of rows 1..rows shows the screen pixel it falls on.
void expect_shows(const Canvas& canvas, const GraphicsImage& image, CellSize cell, int rows) {
  int wrong = 0;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      int want = y < rows * cell.height ? image_pixels::pixel(image, x * 8 / cell.width, y * 8 / cell.height) : -1;
      if (canvas.at(x, y) != want && ++wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(Sixel, TheWholeScreenDecodesBackToTheImage) {
  GraphicsScreen screen;
  test::draw_graph(screen);
  for (CellSize cell : {CellSize{8, 8}, CellSize{10, 20}, CellSize{9, 19}, CellSize{7, 13}}) {
    SixelPresenter presenter(cell);
    Canvas canvas(cell);
    decode(presenter.update(screen.image()), canvas);
    expect_shows(canvas, screen.image(), cell, 25);
    Canvas without_last_row(cell);
    presenter.forget();
    decode(presenter.update(screen.image(), 24), without_last_row);
    expect_shows(without_last_row, screen.image(), cell, 24);
  }
}

TEST(Sixel, AMovedLinePaintsOnlyTheCellsItLeftAndEntered) {
  const CellSize cell{10, 20};
  GraphicsScreen screen;
  test::draw_graph(screen);
  test::ReadoutLine line(screen, 420);
  SixelPresenter presenter(cell);
  Canvas terminal(cell);
  std::string first = presenter.update(screen.image(), 24);
  decode(first, terminal);
  EXPECT_TRUE(presenter.update(screen.image(), 24).empty());

  for (int x : {421, 424, 430, 429}) {
    GraphicsImage before = screen.image();
    line.move_to(x);
    std::string step = presenter.update(screen.image(), 24);
    EXPECT_LT(step.size(), 4096u) << x;
    EXPECT_LT(step.size() * 10, first.size()) << x;
    Canvas painted(cell);
    decode(step, painted);
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        bool changed = image_pixels::cell_differs(before, screen.image(), r, c);
        bool touched = painted.at((c - 1) * cell.width, (r - 1) * cell.height) != -1;
        EXPECT_EQ(touched, changed) << "cell " << r << "," << c << " after the move to " << x;
      }
    decode(step, terminal);
  }
  expect_shows(terminal, screen.image(), cell, 24);
}

}  // namespace
}  // namespace vela
