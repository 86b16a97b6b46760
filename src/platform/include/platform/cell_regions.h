#pragma once
// Where two pictures of the graphics screen differ, as rectangles of cells of
// the 80 x 25 grid, for the pixel forms that send a change as images placed
// at their cells.
#include <vector>

#include "platform/graphics_screen.h"

namespace vela {

struct CellRect {
  int row = 1, col = 1;    // the top left cell, from 1
  int rows = 0, cols = 0;  // the size in cells
  bool operator==(const CellRect&) const = default;
  bool contains(const CellRect& o) const {
    return o.row >= row && o.col >= col && o.row + o.rows <= row + rows && o.col + o.cols <= col + cols;
  }
  bool overlaps(const CellRect& o) const {
    return row < o.row + o.rows && o.row < row + rows && col < o.col + o.cols && o.col < col + cols;
  }
};

// Rectangles that together cover every cell of rows 1 to `rows` whose pixels
// differ between the two images, and no rectangle overlaps another: changed
// cells that touch (sides or corners) share one, and rectangles that would
// overlap are joined. Row by row from the top.
std::vector<CellRect> changed_regions(const GraphicsImage& now, const GraphicsImage& before, int rows);

}  // namespace vela
