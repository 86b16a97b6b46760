// Compares a screenshot of a terminal showing the graphics screen in pixels
// with the screen's image: every terminal pixel of the first `rows` text
// rows must show the screen pixel under its middle (white for colour 1,
// black for colour 0). Where the middle lies on the border of two screen
// pixels, either may show: a terminal that scales the picture itself (the
// kitty form) rounds there as its arithmetic falls. The text area's corner is searched near the
// screenshot's top left corner.
//
// Usage: screenshot_compare IMAGE SCREENSHOT.pgm CELL_WIDTH CELL_HEIGHT ROWS
// Prints the corner found and the number of wrong pixels; exits 0 only when
// there are none.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image_pixels.h"
#include "platform/pixel_presenter.h"

namespace {

struct Gray {
  int width = 0, height = 0;
  std::vector<unsigned char> px;
};

bool read_pgm(const char* path, Gray& g) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> g.width >> g.height >> maxval;
  if (magic != "P5" || maxval != 255 || !in) return false;
  in.get();
  g.px.resize(static_cast<std::size_t>(g.width) * g.height);
  in.read(reinterpret_cast<char*>(g.px.data()), static_cast<std::streamsize>(g.px.size()));
  return static_cast<bool>(in);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: screenshot_compare IMAGE SCREENSHOT.pgm CELL_WIDTH CELL_HEIGHT ROWS\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  Gray shot;
  vela::GraphicsImage image{};
  if (bytes.size() != image.size() || !read_pgm(argv[2], shot)) {
    std::cerr << "cannot read the image or the screenshot\n";
    return 2;
  }
  std::copy(bytes.begin(), bytes.end(), image.begin());
  const int cw = std::stoi(argv[3]), ch = std::stoi(argv[4]), rows = std::stoi(argv[5]);
  const int width = 80 * cw, height = rows * ch;
  // The screen pixel under a terminal pixel's middle, and the one before it
  // where the middle is on their border (else the same).
  struct Under {
    int pixel, or_before;
  };
  auto under = [](int t, int cell) {
    int p = vela::screen_pixel_under(t, cell);
    bool border = (2 * t + 1) * 8 % (2 * cell) == 0;
    return Under{p, border && p > 0 ? p - 1 : p};
  };
  // 0: wrong; 1: the pixel under the middle; 2: only the one before it on a border.
  auto shows = [&](int x, int y, int seen) {
    Under ux = under(x, cw), uy = under(y, ch);
    if (vela::image_pixels::pixel(image, ux.pixel, uy.pixel) == seen) return 1;
    for (int sx : {ux.pixel, ux.or_before})
      for (int sy : {uy.pixel, uy.or_before})
        if (vela::image_pixels::pixel(image, sx, sy) == seen) return 2;
    return 0;
  };
  long best = -1, best_border = 0;
  int best_x = 0, best_y = 0;
  for (int oy = 0; oy <= 8; ++oy)
    for (int ox = 0; ox <= 8; ++ox) {
      if (ox + width > shot.width || oy + height > shot.height) continue;
      long wrong = 0, border = 0;
      for (int y = 0; y < height && (best < 0 || wrong < best); ++y)
        for (int x = 0; x < width; ++x) {
          int seen = shot.px[static_cast<std::size_t>(oy + y) * shot.width + ox + x] >= 128;
          int how = shows(x, y, seen);
          wrong += how == 0;
          border += how == 2;
        }
      if (best < 0 || wrong < best) best = wrong, best_border = border, best_x = ox, best_y = oy;
    }
  std::printf("text area at %d,%d: %ld of %d pixels wrong (%ld on a border of two screen pixels show the other)\n",
              best_x, best_y, best, width * height, best_border);
  return best == 0 ? 0 : 1;
}
