#pragma once
// The 640 x 200 two-colour graphics screen. Its one store of truth is the
// 16384-byte interleaved image of the colour graphics adapter: pixel row y
// starts at byte (y % 2) * 8192 + (y / 2) * 80, one bit per pixel, the
// leftmost pixel of a byte in bit 7, a set bit is colour 1. Bytes 8000-8191
// and 16192-16383 belong to no row and stay 0.
//
// The screen is also a text surface (the Screen interface): the 80 x 25
// character grid lies over it in 8 x 8 cells (row r covers y = 8r - 8 to
// 8r - 1). A character written there replaces its cell, colour 1 on colour
// 0; spaces clear cells. Reading a cell back decides the character from the
// pixels alone: a cell whose pixels equal a glyph of the font is that
// character, any other cell reads as character 0.
//
// Beside the pixels the screen keeps, for the terminal's character form,
// what each cell holds as text (text_at): the character last written there,
// or a character that a label drawn in pixels stands for there, as long as
// the label's pixels are as they were. Drawing leaves the written text
// untouched (the character form shows it only while the cell's pixels are
// its glyph); a block of pixels put back (put) brings back the text of the
// cells it covers whole; clearing the screen and loading an image reset it,
// and a loaded image's cells that hold exactly a glyph of a text character
// count as written.
//
// Coordinates outside the screen are clipped: nothing is drawn there and a
// point read there is 0. Colours are 0 or 1; any other number fails with 5.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace vela {

inline constexpr int graphics_width = 640;
inline constexpr int graphics_height = 200;
inline constexpr std::size_t graphics_image_bytes = 16384;
inline constexpr std::uint16_t solid_line = 0xFFFF;

using GraphicsImage = std::array<std::uint8_t, graphics_image_bytes>;

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// What a cell holds as text, beside its pixels.
struct CellText {
  enum class Kind : std::uint8_t { none, written, label };
  Kind kind = Kind::none;
  std::uint8_t ch = 0;  // written: the code-page-437 character; label: an ASCII character
  bool operator==(const CellText&) const = default;
};

// A rectangle of pixels copied off the screen, to be put back exactly.
struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, one byte (0 or 1) per pixel
  // The written text of the cells wholly inside, row by row: text_cols x
  // text_rows cells from the block's pixel (text_x, text_y).
  int text_x = 0, text_y = 0, text_cols = 0, text_rows = 0;
  std::vector<CellText> texts;
};

class GraphicsScreen : public Screen {
 public:
  GraphicsScreen();

  // Every pixel 0, the text cursor to (1, 1), the pen to the centre (320, 100).
  void clear() override;

  void set_point(int x, int y, int color = 1);
  int point(int x, int y) const;

  // A line from (x1, y1) to (x2, y2), both ends included. The 16-bit pattern
  // is laid along the line from its first point on: bit 15 decides the first
  // pixel, bit 14 the next, and so on round again; a clear bit leaves the
  // pixel as it was. The pen then stands at (x2, y2).
  void line(int x1, int y1, int x2, int y2, int color = 1, std::uint16_t pattern = solid_line);
  // A line from the pen's position.
  void line_to(int x, int y, int color = 1) { line(pen_.x, pen_.y, x, y, color); }
  // The outline of the rectangle with corners (x1, y1) and (x2, y2).
  void box(int x1, int y1, int x2, int y2, int color = 1, std::uint16_t pattern = solid_line);
  void filled_box(int x1, int y1, int x2, int y2, int color = 1);
  // Fills the area around (x, y) with `color` up to pixels of `border`.
  void fill(int x, int y, int color, int border);
  // Copies the rectangle with corners (x1, y1), (x2, y2); put places a block
  // with its top left corner at (x, y), replacing what is there.
  PixelBlock get(int x1, int y1, int x2, int y2) const;
  void put(int x, int y, const PixelBlock& block);
  // Draws from the pen by direction letters and lengths: U, D, L, R move up,
  // down, left and right, each followed by a number of pixels, drawing in
  // `color`; blanks between moves are allowed ("R388D153L388"). A malformed
  // string fails with 5.
  void draw(std::string_view moves, int color = 1);
  Point pen() const { return pen_; }
  void move_pen(int x, int y) { pen_ = {x, y}; }

  // The whole screen as the adapter's image, and loading one back: the
  // bytes given replace the image from its start (at most 16384 are taken).
  const GraphicsImage& image() const { return image_; }
  void load_image(std::span<const std::uint8_t> bytes);

  // The Screen interface on the 80 x 25 grid. A cell reads as colour 7 on 0
  // (what colour 1 on 0 looks like on the text screen) whatever was set.
  Cell cell(int row, int col) const override;

  // The text of cell (row, col), from 1: a label's character while the
  // label's pixels are as they were, else the character written there last.
  CellText text_at(int row, int col) const;
  // Says that cell (row, col) shows the character `ch` (ASCII) of a label
  // drawn in pixels, whose glyph lies in the rectangle (x1, y1)-(x2, y2), as
  // long as the rectangle's pixels stay as they are now: they belong to the
  // label, not to what the character form shows of the cells they reach into.
  // Text written into the cell (or anything drawn there) puts the label out
  // of force until the pixels are put back.
  void label_cell(int row, int col, char ch, int x1, int y1, int x2, int y2);
  // The pixels of the labels in force, set where a label's rectangle lies.
  const GraphicsImage& label_pixels() const;
  // Whether the pixels of cell (row, col) are exactly the glyph of `ch`.
  bool shows_glyph(int row, int col, std::uint8_t ch) const;

 protected:
  void put_cell(int row, int col, const Cell& cell) override;

 private:
  // Sets one pixel if it lies on the screen; the colour is checked already.
  void plot(long long x, long long y, int color);
  // Draws a line with the pattern starting at bit 15 - phase; returns the
  // phase after its last pixel, for a line that goes on from there.
  int pattern_line(int x1, int y1, int x2, int y2, int color, std::uint16_t pattern, int phase);

  struct Label {
    int row, col;
    char ch;
    int x1, y1, x2, y2;                // the glyph's rectangle
    int kx1, ky1, kx2, ky2;            // kept as it was: the glyph's rectangle and the label's cell
    std::vector<std::uint8_t> pixels;  // of that when the label was made
  };
  static std::size_t text_index(int row, int col);
  void set_text(int row, int col, CellText text);
  bool label_in_force(const Label& l) const;
  void clear_text();

  GraphicsImage image_{};
  std::array<CellText, screen_rows * screen_cols> text_{};  // written text
  std::vector<Label> labels_;
  std::array<std::int16_t, screen_rows * screen_cols> label_at_{};  // index + 1 into labels_
  mutable GraphicsImage label_pixels_{};
  mutable std::uint64_t label_pixels_version_ = ~0ULL;
  Point pen_{320, 100};
};

}  // namespace vela
