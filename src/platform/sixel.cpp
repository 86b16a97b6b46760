#include "platform/sixel.h"

#include <algorithm>
#include <vector>

#include "platform/image_pixels.h"

namespace vela {
namespace {

constexpr int band_rows = 6;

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

}  // namespace

std::string sixel_image(const GraphicsImage& image, CellSize cell, const CellMask& cells) {
  int rows = 0, cols = 0;
  for (int r = 1; r <= screen_rows; ++r)
    for (int c = 1; c <= screen_cols; ++c)
      if (cells[(r - 1) * screen_cols + c - 1]) {
        rows = std::max(rows, r);
        cols = std::max(cols, c);
      }
  if (rows == 0 || cell.width <= 0 || cell.height <= 0) return {};
  const int width = cols * cell.width, height = rows * cell.height;
  // The screen pixel under each terminal pixel column and row.
  std::vector<int> source_x(static_cast<std::size_t>(width));
  std::vector<int> source_y(static_cast<std::size_t>(height));
  for (int x = 0; x < width; ++x) source_x[x] = x * 8 / cell.width;
  for (int y = 0; y < height; ++y) source_y[y] = y * 8 / cell.height;

  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(height) +
                    "#0;2;0;0;0#1;2;100;100;100";
  std::array<std::vector<std::uint8_t>, 2> bits;
  for (auto& b : bits) b.resize(static_cast<std::size_t>(width));
  for (int top = 0; top < height; top += band_rows) {
    for (auto& b : bits) std::fill(b.begin(), b.end(), 0);
    for (int j = 0; j < band_rows && top + j < height; ++j) {
      const int sy = source_y[top + j];
      const bool* row_cells = &cells[static_cast<std::size_t>(sy / 8 * screen_cols)];
      for (int x = 0; x < width; ++x) {
        const int sx = source_x[x];
        if (!row_cells[sx / 8]) continue;
        bits[image_pixels::pixel(image, sx, sy)][x] |= static_cast<std::uint8_t>(1 << j);
      }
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

std::string SixelPresenter::update(const GraphicsImage& image, int rows) {
  CellMask changed{};
  for (int r = 1; r <= std::min(rows, screen_rows); ++r)
    for (int c = 1; c <= screen_cols; ++c)
      changed[(r - 1) * screen_cols + c - 1] =
          !known_ || image_pixels::cell_differs(image, previous_, r, c);
  std::string picture = sixel_image(image, cell_, changed);
  previous_ = image;
  known_ = true;
  if (picture.empty()) return picture;
  return "\x1b" "7\x1b[?80h\x1b[H" + picture + "\x1b[?80l\x1b" "8";
}

}  // namespace vela
