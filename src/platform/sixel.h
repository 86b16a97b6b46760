#pragma once
// The graphics screen as sixel images, for terminals that show pixels: every
// pixel exact, each 8 x 8 cell of the screen scaled onto one character cell
// of the terminal. Only the changed parts are sent again.
#include <string>

#include "platform/graphics_screen.h"

namespace vela {

// A terminal character cell in pixels.
struct CellSize {
  int width = 0;
  int height = 0;
  bool operator==(const CellSize&) const = default;
};

// A rectangle of the 80 x 25 grid, rows and columns from 1, both ends included.
struct CellArea {
  int top = 1, left = 1, bottom = 1, right = 1;
  bool operator==(const CellArea&) const = default;
};

// The cells of `area` as one sixel image (DCS ... ST) for cells of `cell`
// pixels: a terminal pixel shows the screen pixel it falls on; every pixel of
// the area is painted, colour 0 black and colour 1 white.
std::string sixel_image(const GraphicsImage& image, CellSize cell, const CellArea& area);

class SixelPresenter {
 public:
  explicit SixelPresenter(CellSize cell) : cell_(cell) {}

  // The bytes that bring the terminal's picture up to `image`: each changed
  // area placed at its cell by a cursor move, the whole screen at the first
  // update and after forget(). The cursor is saved before and restored
  // after, so the text that follows lands where it was meant to.
  std::string update(const GraphicsImage& image);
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
