#include "platform/sixel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/image_pixels.h"
#include "platform/terminal_graphics_probe.h"

namespace vela {
namespace {

constexpr int band_rows = 6;
// Colour register 0 is black in every sixel terminal (the VT340's first
// colour) and needs no definition; colour 1 is made white, in the shorter
// hue-lightness-saturation form.
constexpr std::string_view white = "#1;1;0;100;0";

void append_run(std::string& out, char sixel, int count) {
  if (count > 3) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour of one band, run-length coded, without the empty columns at
// its end. A column paints at least the pixels of `must` and at most those
// of `may`; within that it repeats the column before where it can, so runs
// grow long.
std::string band_colour(const std::vector<std::uint8_t>& must, const std::vector<std::uint8_t>& may) {
  std::vector<std::uint8_t> bits(must.size());
  std::uint8_t previous = 0;
  for (std::size_t x = 0; x < must.size(); ++x) {
    bool repeat = (must[x] & ~previous) == 0 && (previous & ~may[x]) == 0;
    bits[x] = previous = repeat ? previous : must[x];
  }
  std::size_t end = bits.size();
  while (end > 0 && must[end - 1] == 0) --end;
  std::string out;
  for (std::size_t i = 0; i < end;) {
    std::size_t j = i;
    while (j < end && bits[j] == bits[i]) ++j;
    append_run(out, static_cast<char>('?' + bits[i]), static_cast<int>(j - i));
    i = j;
  }
  return out;
}

// The pixels of one image: for each colour, per band, the columns that must
// and that may be painted in it.
struct Bands {
  int width = 0, height = 0;
  // [colour][band][column]
  std::array<std::vector<std::vector<std::uint8_t>>, 2> must, may;
};

Bands bands_of(const GraphicsImage& image, const GraphicsImage* before, CellSize cell, CellRect region, bool filled) {
  Bands b;
  b.width = region.cols * cell.width;
  b.height = region.rows * cell.height;
  const int band_count = (b.height + band_rows - 1) / band_rows;
  for (int c = 0; c < 2; ++c) {
    b.must[c].assign(static_cast<std::size_t>(band_count), std::vector<std::uint8_t>(static_cast<std::size_t>(b.width)));
    b.may[c] = b.must[c];
  }
  std::vector<int> source_x(static_cast<std::size_t>(b.width));
  for (int x = 0; x < b.width; ++x)
    source_x[static_cast<std::size_t>(x)] = (region.col - 1) * 8 + screen_pixel_under(x, cell.width);
  for (int y = 0; y < b.height; ++y) {
    const int sy = (region.row - 1) * 8 + screen_pixel_under(y, cell.height);
    const auto bit = static_cast<std::uint8_t>(1 << (y % band_rows));
    const auto band = static_cast<std::size_t>(y / band_rows);
    for (int x = 0; x < b.width; ++x) {
      const int sx = source_x[static_cast<std::size_t>(x)];
      const int now = image_pixels::pixel(image, sx, sy);
      // Filled: the area is colour 0 already, every colour-1 pixel is painted.
      const bool differs = filled ? now == 1 : image_pixels::pixel(*before, sx, sy) != now;
      b.may[now][band][static_cast<std::size_t>(x)] |= bit;
      if (differs) b.must[now][band][static_cast<std::size_t>(x)] |= bit;
    }
  }
  return b;
}

std::string encode(const Bands& b, bool filled) {
  bool used[2] = {false, false};
  for (int c = 0; c < 2; ++c)
    for (const auto& band : b.must[c])
      for (std::uint8_t v : band) used[c] = used[c] || v != 0;
  if (!filled && !used[0] && !used[1]) return {};
  // P2 = 0: the image's area (its raster size) is first painted in colour 0;
  // 1: left as it is, so it needs no size. "1;1: square pixels.
  std::string out = filled ? "\x1bPq\"1;1;" + std::to_string(b.width) + ';' + std::to_string(b.height)
                           : std::string("\x1bP;1q\"1;1");
  if (used[1]) out += white;
  // A terminal paints the area of a filled image only when the image holds
  // some sixel data.
  if (filled && !used[1]) out += '?';
  int current = -1;
  std::string pending_bands;  // band ends not yet needed
  for (std::size_t band = 0; band < b.must[0].size(); ++band) {
    std::string runs[2];
    for (int c = 0; c < 2; ++c)
      if (used[c]) runs[c] = band_colour(b.must[c][band], b.may[c][band]);
    bool first = true;
    // The colour in use first, to save a selection.
    for (int c : {current < 0 ? 0 : current, current < 0 ? 1 : 1 - current}) {
      if (runs[c].empty()) continue;
      out += pending_bands;
      pending_bands.clear();
      if (!first) out += '$';
      first = false;
      if (c != current) {
        out += '#';
        out += static_cast<char>('0' + c);
        current = c;
      }
      out += runs[c];
    }
    pending_bands += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace

namespace sixel {

bool offered_by(std::string_view answer) {
  if (answer.size() < 4 || answer.substr(0, 3) != "\x1b[?" || answer.back() != 'c') return false;
  for (int n : terminal_graphics::parameter_numbers(answer.substr(3, answer.size() - 4)))
    if (n == 4) return true;
  return false;
}

std::string image(const GraphicsImage& image, const GraphicsImage* before, CellSize cell, CellRect region) {
  if (region.rows <= 0 || region.cols <= 0 || cell.width <= 0 || cell.height <= 0) return {};
  std::string filled = encode(bands_of(image, nullptr, cell, region, true), true);
  if (!before) return filled;
  std::string transparent = encode(bands_of(image, before, cell, region, false), false);
  return transparent.size() < filled.size() ? transparent : filled;
}

}  // namespace sixel

std::string SixelPresenter::update(const GraphicsImage& image, int rows) {
  rows = std::clamp(rows, 0, screen_rows);
  std::vector<CellRect> regions;
  std::string out;
  const bool all = !known_ || rows != rows_;
  if (all) {
    if (rows > 0) regions.push_back({1, 1, rows, screen_cols});
    out = "\x1b[?80l";  // scrolling mode: an image starts at the cursor
  } else {
    regions = changed_regions(image, shown_, rows);
  }
  for (const CellRect& r : regions) {
    std::string picture = sixel::image(image, all ? nullptr : &shown_, cell_, r);
    if (picture.empty()) continue;
    out += "\x1b" "7\x1b[" + std::to_string(r.row) + ';' + std::to_string(r.col) + 'H' + picture + "\x1b" "8";
  }
  shown_ = image;
  rows_ = rows;
  known_ = true;
  return all && regions.empty() ? std::string{} : out;
}

}  // namespace vela
