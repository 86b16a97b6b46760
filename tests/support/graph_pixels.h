#pragma once
// Reading a graphics screen's pixels in tests, for fixtures that say which
// screen: a rectangle as art, the set rows of a column, the set columns of
// a row.
#include <string>
#include <vector>

#include "platform/graphics_screen.h"

namespace vela::test {

class GraphPixels {
 public:
  virtual ~GraphPixels() = default;

  // The rectangle's pixels row by row, '#' for colour 1 and '.' for 0, rows
  // ended by '\n'.
  std::string art(int x1, int y1, int x2, int y2) const {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) out.push_back(pixels().point(x, y) ? '#' : '.');
      out.push_back('\n');
    }
    return out;
  }
  // The rows of column x between y1 and y2 that are set.
  std::vector<int> set_rows(int x, int y1, int y2) const {
    std::vector<int> rows;
    for (int y = y1; y <= y2; ++y)
      if (pixels().point(x, y)) rows.push_back(y);
    return rows;
  }
  // The columns of row y between x1 and x2 that are set.
  std::vector<int> set_columns(int y, int x1, int x2) const {
    std::vector<int> cols;
    for (int x = x1; x <= x2; ++x)
      if (pixels().point(x, y)) cols.push_back(x);
    return cols;
  }

 protected:
  // The screen read.
  virtual const GraphicsScreen& pixels() const = 0;
};

// first, first + step, ... up to last.
inline std::vector<int> every(int first, int last, int step) {
  std::vector<int> v;
  for (int i = first; i <= last; i += step) v.push_back(i);
  return v;
}

}  // namespace vela::test
