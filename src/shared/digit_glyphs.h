#pragma once
// The small hand-drawn digits and signs of the graph axis labels, drawn by
// direction moves from a start point.
//
// A terminal that shows the graphics screen in characters cannot show glyphs
// this small, so each label also puts its characters into the text cells
// nearest to where it is drawn (GraphicsScreen::label_cell): a glyph goes to
// the cell that holds the middle of its pixels; the glyphs of one label stand
// in consecutive cells, pushed to the left where two would share a cell; and
// a row of labels that would touch another label's characters moves one cell
// row down. In the pixels nothing changes.
#include <span>
#include <vector>

#include "platform/graphics_screen.h"

namespace vela {

// One glyph of a label: a digit 0-9, or the signs '-' and '+', at its start point.
struct LabelGlyph {
  char glyph;  // '0'..'9', '-', '+'
  int x;
  int y;       // top of a digit; the bar's row for a sign
  bool operator==(const LabelGlyph&) const = default;
};

// Draws a digit 0-9 with its start point (x, top) in colour 1.
void draw_digit(GraphicsScreen& g, int digit, int x, int top);
// The minus sign: a 7-pixel bar from (x, y) to the right.
void draw_minus(GraphicsScreen& g, int x, int y);
// The plus sign: the minus bar crossed by a 5-pixel stroke from (x + 3, y - 2) down.
void draw_plus(GraphicsScreen& g, int x, int y);

// Draws the glyphs and puts the characters of the labels they form into
// the text cells.
void draw_labels(GraphicsScreen& g, std::span<const LabelGlyph> glyphs);
// The cells of the labels the glyphs form, for a screen whose pixels hold
// them already (an image loaded from a file).
void mark_labels(GraphicsScreen& g, std::span<const LabelGlyph> glyphs);

// The glyphs drawn in an image, in the order of their top left pixels (row
// by row): each exactly as its moves draw it, with no other pixel set in the
// rectangle one pixel around it.
std::vector<LabelGlyph> find_label_glyphs(const GraphicsImage& image);

}  // namespace vela
