#include "platform/graphics_presenter.h"

#include <algorithm>

#include "platform/braille.h"
#include "platform/cp437.h"
#include "platform/image_pixels.h"

namespace vela {
namespace {

constexpr std::size_t cell_index(int row, int col) {
  return static_cast<std::size_t>((row - 1) * screen_cols + (col - 1));
}

}  // namespace

char32_t shown_character(const GraphicsScreen& screen, int row, int col) {
  const CellText text = screen.text_at(row, col);
  if (text.kind == CellText::Kind::label) return static_cast<char32_t>(text.ch);
  if (text.kind == CellText::Kind::written && screen.shows_glyph(row, col, text.ch))
    return cp437::to_unicode(screen.cell(row, col).ch);
  std::uint8_t dots = braille::cell_dots(screen.image(), row, col, &screen.label_pixels());
  return dots ? braille::pattern(dots) : U' ';
}

std::vector<ShownCell> CharacterPresenter::update(const GraphicsScreen& screen, int first_row) {
  const GraphicsImage& image = screen.image();
  // A cell's braille pattern looks one pixel past its border, so a change
  // also redecides the cells around it.
  std::array<bool, screen_rows * screen_cols> dirty{};
  for (int r = 1; r <= screen_rows; ++r)
    for (int c = 1; c <= screen_cols; ++c) {
      if (known_ && !image_pixels::cell_differs(image, previous_, r, c)) {
        if (screen.text_at(r, c) != previous_text_[cell_index(r, c)]) dirty[cell_index(r, c)] = true;
        continue;
      }
      for (int rr = std::max(1, r - 1); rr <= std::min(screen_rows, r + 1); ++rr)
        for (int cc = std::max(1, c - 1); cc <= std::min(screen_cols, c + 1); ++cc)
          dirty[cell_index(rr, cc)] = true;
    }
  std::vector<ShownCell> out;
  for (int r = std::max(1, first_row); r <= screen_rows; ++r)
    for (int c = 1; c <= screen_cols; ++c) {
      std::size_t i = cell_index(r, c);
      if (!dirty[i]) continue;
      char32_t ch = shown_character(screen, r, c);
      if (known_ && ch == shown_[i]) continue;
      shown_[i] = ch;
      out.push_back({r, c, ch});
    }
  previous_ = image;
  for (int r = 1; r <= screen_rows; ++r)
    for (int c = 1; c <= screen_cols; ++c) previous_text_[cell_index(r, c)] = screen.text_at(r, c);
  known_ = true;
  return out;
}

}  // namespace vela
