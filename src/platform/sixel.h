#pragma once
// The graphics screen as sixel images, for terminals that show pixels: every
// pixel exact, each 8 x 8 cell of the screen scaled onto one character cell
// of the terminal. Only the changed cells are sent again.
#include <array>
#include <string>

#include "platform/graphics_screen.h"

namespace vela {

// A terminal character cell in pixels.
struct CellSize {
  int width = 0;
  int height = 0;
  bool operator==(const CellSize&) const = default;
};

// Cells of the 80 x 25 grid, row by row.
using CellMask = std::array<bool, screen_rows * screen_cols>;

// One sixel image (DCS ... ST) whose top left corner is that of cell (1, 1),
// reaching to the lowest and the rightmost cell of `cells`, for terminal
// cells of `cell` pixels. A terminal pixel shows the screen pixel it falls
// on. The pixels of the cells named are painted, colour 0 black and colour 1
// white; all others are left as the terminal has them. Empty when no cell is
// named.
std::string sixel_image(const GraphicsImage& image, CellSize cell, const CellMask& cells);

class SixelPresenter {
 public:
  explicit SixelPresenter(CellSize cell) : cell_(cell) {}

  // The bytes that bring the terminal's picture of rows 1 to `rows` up to
  // `image`: the changed cells, or all of them at the first update and after
  // forget(), in one image at the top left corner of the screen. The image is
  // drawn in the terminal's sixel display mode, where it does not move the
  // cursor, and the cursor is saved and restored around it as well.
  //
  // A terminal scrolls, or cuts the image off, when an image reaches its
  // bottom row, so the caller leaves that row out.
  std::string update(const GraphicsImage& image, int rows = screen_rows);
  void forget() { known_ = false; }
  CellSize cell_size() const { return cell_; }
  void set_cell_size(CellSize cell) {
    if (cell != cell_) forget();
    cell_ = cell;
  }

 private:
  CellSize cell_;
  GraphicsImage previous_{};
  bool known_ = false;
};

}  // namespace vela
