#pragma once
// The graphics screen as sixel images, for terminals that show pixels: every
// pixel exact, each 8 x 8 cell of the screen scaled onto one character cell
// of the terminal. The first picture covers the whole screen; after it only
// the rectangles of changed cells are sent, each an image placed at its own
// cell, painting only what it must (sixel::image).
#include <string>
#include <string_view>

#include "platform/cell_regions.h"
#include "platform/pixel_presenter.h"

namespace vela {

namespace sixel {

// Whether the device attributes answer ("ESC [ ? ... c") names sixel
// graphics (attribute 4).
bool offered_by(std::string_view answer);

// One sixel image (DCS ... ST) of the cells of `region`, to be drawn with
// its top left corner at that of the region's first cell, for terminal cells
// of `cell` pixels. Colour 0 is black (colour register 0, black in every
// sixel terminal) and colour 1 white. Either filled (the
// image's area painted in colour 0, then its colour-1 pixels), or, where the
// terminal is known to show `before` there, transparent (only the pixels
// that differ from `before`, each in its colour, the rest left as they are):
// the shorter of the two. Empty for an empty region.
std::string image(const GraphicsImage& image, const GraphicsImage* before, CellSize cell, CellRect region);

}  // namespace sixel

class SixelPresenter final : public PixelPresenter {
 public:
  explicit SixelPresenter(CellSize cell) : cell_(cell) {}

  // The images are drawn in the terminal's sixel scrolling mode, at the
  // cursor, which is saved before and restored after each.
  std::string update(const GraphicsImage& image, int rows) override;
  void forget() override { known_ = false; }
  // A terminal drops sixel images with the text it clears.
  std::string remove() override { return {}; }

 private:
  CellSize cell_;
  GraphicsImage shown_{};
  int rows_ = 0;
  bool known_ = false;
};

}  // namespace vela
