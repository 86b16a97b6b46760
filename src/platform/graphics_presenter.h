#pragma once
// The graphics screen in character cells, for any UTF-8 terminal: a cell
// that text was written into and whose pixels are still exactly that
// character is shown as the character, so text on the graphics screen reads,
// copies and pastes as text; a cell a label stands in (GraphicsScreen::
// label_cell) shows the label's character; every other cell is shown as a
// braille pattern of its pixels (braille.h), so a line keeps its dots even
// where it happens to equal a glyph. Only the cells whose character changed
// are handed out again.
#include <array>
#include <vector>

#include "platform/graphics_screen.h"

namespace vela {

struct ShownCell {
  int row = 0;  // 1-25
  int col = 0;  // 1-80
  char32_t ch = U' ';
  bool operator==(const ShownCell&) const = default;
};

// The character a terminal shows for the cell (row, col).
char32_t shown_character(const GraphicsScreen& screen, int row, int col);

class CharacterPresenter {
 public:
  // The cells of rows first_row to 25 to write so that the terminal shows
  // the screen as it is now: those whose character differs from the last
  // update, or all of them after forget() and at the first update.
  std::vector<ShownCell> update(const GraphicsScreen& screen, int first_row = 1);
  // The terminal's contents are unknown (cleared, resized, another mode).
  void forget() { known_ = false; }

 private:
  GraphicsImage previous_{};
  std::array<CellText, screen_rows * screen_cols> previous_text_{};
  std::array<char32_t, screen_rows * screen_cols> shown_{};
  bool known_ = false;
};

}  // namespace vela
