#pragma once
// A headless program directory with the graphics mode selected, a session of
// the design program's editor and the graph state, and pixel helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "console/session.h"
#include "support/program_dir.h"
#include "system_design/graph_screen.h"

namespace vela::system_design::test_support {

class GraphTest : public ::testing::Test {
 protected:
  GraphTest() {
    s.config() = vela::test::sample_configuration();
    p.select_graphics_mode();
  }
  GraphicsScreen& screen() { return p.graphics(); }

  // The rectangle's pixels row by row, '#' for colour 1 and '.' for 0, rows
  // ended by '\n'.
  std::string art(int x1, int y1, int x2, int y2) const {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) out.push_back(p.graphics().point(x, y) ? '#' : '.');
      out.push_back('\n');
    }
    return out;
  }
  // The rows of column x between y1 and y2 that are set.
  std::vector<int> set_rows(int x, int y1, int y2) const {
    std::vector<int> rows;
    for (int y = y1; y <= y2; ++y)
      if (p.graphics().point(x, y)) rows.push_back(y);
    return rows;
  }
  // The columns of row y between x1 and x2 that are set.
  std::vector<int> set_columns(int y, int x1, int x2) const {
    std::vector<int> cols;
    for (int x = x1; x <= x2; ++x)
      if (p.graphics().point(x, y)) cols.push_back(x);
    return cols;
  }

  vela::test::ProgramDir dir;
  HeadlessPlatform p{dir.path()};
  Session s{p, EditorVariant::hooked};
  GraphState g;
};

// first, first + step, ... up to last.
inline std::vector<int> every(int first, int last, int step) {
  std::vector<int> v;
  for (int i = first; i <= last; i += step) v.push_back(i);
  return v;
}

}  // namespace vela::system_design::test_support
