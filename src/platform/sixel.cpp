#include "platform/sixel.h"

#include <array>
#include <vector>

#include "platform/image_pixels.h"

namespace vela {
namespace {

constexpr int band_rows = 6;

// Cells this far apart in a row still go into one image: a further image
// costs its header and a cursor move, more than a few unchanged cells.
constexpr int merge_gap = 2;

void append_run(std::string& out, char sixel, int count) {
  if (count > 3) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour of one band: the sixel characters run-length coded, without
// the empty columns at the end.
std::string band_colour(const std::vector<std::uint8_t>& bits) {
  std::size_t end = bits.size();
  while (end > 0 && bits[end - 1] == 0) --end;
  std::string out;
  for (std::size_t i = 0; i < end;) {
    std::size_t j = i;
    while (j < end && bits[j] == bits[i]) ++j;
    append_run(out, static_cast<char>('?' + bits[i]), static_cast<int>(j - i));
    i = j;
  }
  return out;
}

std::vector<CellArea> changed_areas(const GraphicsImage& now, const GraphicsImage& before,
                                    bool all) {
  std::vector<CellArea> areas;
  if (all) return {CellArea{1, 1, screen_rows, screen_cols}};
  std::vector<CellArea> open;  // areas that reached the previous row
  for (int r = 1; r <= screen_rows; ++r) {
    std::vector<CellArea> runs;
    for (int c = 1; c <= screen_cols; ++c) {
      if (!image_pixels::cell_differs(now, before, r, c)) continue;
      if (!runs.empty() && c - runs.back().right <= merge_gap + 1)
        runs.back().right = c;
      else
        runs.push_back({r, c, r, c});
    }
    std::vector<CellArea> next;
    for (CellArea run : runs) {
      bool extended = false;
      for (CellArea& a : open)
        if (a.left == run.left && a.right == run.right) {
          a.bottom = r;
          next.push_back(a);
          a.top = 0;  // taken over
          extended = true;
          break;
        }
      if (!extended) next.push_back(run);
    }
    for (const CellArea& a : open)
      if (a.top != 0) areas.push_back(a);
    open = std::move(next);
  }
  areas.insert(areas.end(), open.begin(), open.end());
  return areas;
}

}  // namespace

std::string sixel_image(const GraphicsImage& image, CellSize cell, const CellArea& area) {
  const int width = (area.right - area.left + 1) * cell.width;
  const int height = (area.bottom - area.top + 1) * cell.height;
  const int x0 = (area.left - 1) * cell.width, y0 = (area.top - 1) * cell.height;
  // The screen pixel under each terminal pixel column and row.
  std::vector<int> source_x(static_cast<std::size_t>(width)), source_y(static_cast<std::size_t>(height));
  for (int x = 0; x < width; ++x) source_x[x] = (x0 + x) * 8 / cell.width;
  for (int y = 0; y < height; ++y) source_y[y] = (y0 + y) * 8 / cell.height;

  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(height) +
                    "#0;2;0;0;0#1;2;100;100;100";
  std::array<std::vector<std::uint8_t>, 2> bits;
  for (auto& b : bits) b.resize(static_cast<std::size_t>(width));
  for (int top = 0; top < height; top += band_rows) {
    for (auto& b : bits) std::fill(b.begin(), b.end(), 0);
    for (int j = 0; j < band_rows && top + j < height; ++j) {
      const int sy = source_y[top + j];
      for (int x = 0; x < width; ++x)
        bits[image_pixels::pixel(image, source_x[x], sy)][x] |= static_cast<std::uint8_t>(1 << j);
    }
    bool first = true;
    for (int colour = 0; colour < 2; ++colour) {
      std::string run = band_colour(bits[colour]);
      if (run.empty()) continue;
      if (!first) out += '$';
      first = false;
      out += '#';
      out += static_cast<char>('0' + colour);
      out += run;
    }
    if (top + band_rows < height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

std::string SixelPresenter::update(const GraphicsImage& image) {
  std::string out;
  if (cell_.width <= 0 || cell_.height <= 0) return out;
  for (const CellArea& a : changed_areas(image, previous_, !known_)) {
    out += "\x1b[" + std::to_string(a.top) + ';' + std::to_string(a.left) + 'H';
    out += sixel_image(image, cell_, a);
  }
  if (!out.empty()) out = "\x1b" "7" + out + "\x1b" "8";
  previous_ = image;
  known_ = true;
  return out;
}

}  // namespace vela
