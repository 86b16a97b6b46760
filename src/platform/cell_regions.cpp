#include "platform/cell_regions.h"

#include <algorithm>
#include <array>

#include "platform/image_pixels.h"

namespace vela {
namespace {

CellRect joined(const CellRect& a, const CellRect& b) {
  int top = std::min(a.row, b.row), left = std::min(a.col, b.col);
  int bottom = std::max(a.row + a.rows, b.row + b.rows), right = std::max(a.col + a.cols, b.col + b.cols);
  return {top, left, bottom - top, right - left};
}

}  // namespace

std::vector<CellRect> changed_regions(const GraphicsImage& now, const GraphicsImage& before, int rows) {
  rows = std::clamp(rows, 0, screen_rows);
  std::array<bool, screen_rows * screen_cols> changed{}, seen{};
  auto index = [](int r, int c) { return static_cast<std::size_t>((r - 1) * screen_cols + (c - 1)); };
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= screen_cols; ++c) changed[index(r, c)] = image_pixels::cell_differs(now, before, r, c);

  std::vector<CellRect> out;
  std::vector<std::pair<int, int>> todo;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= screen_cols; ++c) {
      if (!changed[index(r, c)] || seen[index(r, c)]) continue;
      // The cells joined to this one through touching changed cells.
      CellRect box{r, c, 1, 1};
      seen[index(r, c)] = true;
      todo.assign(1, {r, c});
      while (!todo.empty()) {
        auto [tr, tc] = todo.back();
        todo.pop_back();
        box = joined(box, CellRect{tr, tc, 1, 1});
        for (int nr = std::max(1, tr - 1); nr <= std::min(rows, tr + 1); ++nr)
          for (int nc = std::max(1, tc - 1); nc <= std::min(screen_cols, tc + 1); ++nc)
            if (changed[index(nr, nc)] && !seen[index(nr, nc)]) {
              seen[index(nr, nc)] = true;
              todo.push_back({nr, nc});
            }
      }
      out.push_back(box);
    }
  // Join overlapping rectangles until none overlap.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < out.size() && !again; ++i)
      for (std::size_t j = i + 1; j < out.size() && !again; ++j)
        if (out[i].overlaps(out[j])) {
          out[i] = joined(out[i], out[j]);
          out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
        }
  }
  std::sort(out.begin(), out.end(),
            [](const CellRect& a, const CellRect& b) { return std::pair(a.row, a.col) < std::pair(b.row, b.col); });
  return out;
}

}  // namespace vela
