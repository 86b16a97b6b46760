/*
 * Draws the text schematics from tables of rows and columns, taking whatever differs between
 * calculators from the spans of a Schematic. draw_calculator_screen puts up the frame and help
 * lines first and then hands over to draw_panel, which places separators, section rows, strokes
 * and labels by absolute position. A later write replaces what stands in the same cell, so the
 * order of the calls is part of the picture.
 */
#include "crossover/schematic.h"

#include "shared/screen_frame.h"
#include "shared/session.h"

namespace vela::crossover {
namespace {

constexpr int rail_length = 26;

// With its three-character ends a rail is 3 + 26 + 3 = 32 columns wide, the width of the row_text
// rows.
std::string rail(std::string_view end) {
  return std::string(end) + std::string(rail_length, line::horizontal) + std::string(end);
}

// From the rule on row 2 to the rule on row 20, at columns 34 and 66.
constexpr Stroke separators[] = {{2, 34, 19}, {2, 66, 19}};

void write_at(Session& s, int row, int col, std::string_view text) { s.screen().write_at(row, col, text); }

}  // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::string& positive_rail() {
  static const std::string text = rail("(+)");
  return text;
}

const std::string& negative_rail() {
  static const std::string text = rail("(-)");
  return text;
}

// The low-pass section repeats the high-pass layout nine rows further down: 3, 5, 7, 9 become 12,
// 14, 16, 18.
const SectionRows filter_sections[2] = {
    {3, row_text::high_pass, 5, 7, row_text::filter_ends, 9},
    {12, row_text::low_pass, 14, 16, row_text::filter_ends, 18},
};
const SectionRows correction_section[1] = {{3, row_text::correction, 5, 9, row_text::driver_ends, 13}};
const SectionRows attenuator_section[1] = {{3, row_text::attenuator, 5, 9, row_text::driver_ends, 13}};

void draw_stroke(Session& s, const Stroke& stroke) {
  Screen& screen = s.screen();
  // The height counts both end characters: a separator at row 2 with height 19 ends on row 2 + 19
  // - 1 = 20. With height 2 the loop below writes nothing and the two branches touch.
  const int last = stroke.row + stroke.height - 1;
  screen.locate(stroke.row, stroke.col);
  screen.write_char(static_cast<std::uint8_t>(line::branch_down));
  for (int row = stroke.row + 1; row < last; ++row) {
    screen.locate(row, stroke.col);
    screen.write_char(static_cast<std::uint8_t>(line::vertical));
  }
  screen.locate(last, stroke.col);
  screen.write_char(static_cast<std::uint8_t>(line::branch_up));
}

void draw_panel(Session& s, const Schematic& schematic) {
  s.normal();
  for (const Stroke& separator : separators) draw_stroke(s, separator);
  // Only the banners are written between reverse() and normal(); the rails and end names must come
  // after the switch back.
  s.reverse();
  for (const SectionRows& section : schematic.sections) write_at(s, section.banner_row, 1, section.banner);
  s.normal();
  for (const SectionRows& section : schematic.sections) write_at(s, section.positive_row, 1, positive_rail());
  for (const SectionRows& section : schematic.sections) write_at(s, section.ends_row, 1, section.ends);
  for (const SectionRows& section : schematic.sections) write_at(s, section.negative_row, 1, negative_rail());
  // Strokes follow the rails so that a stroke ending on a rail row puts its branch character in
  // place of the rail's plain line.
  for (const Stroke& stroke : schematic.strokes) draw_stroke(s, stroke);
  write_labels(s, schematic.labels);
}

void draw_calculator_screen(Session& s, std::string_view title, std::string_view escape_text,
                            const Schematic& schematic) {
  draw_screen(s, FrameVariant::menu, title, escape_text);
  draw_help_line(s, HelpLine::previous_short);
  draw_help_line(s, HelpLine::erase_a);
  draw_help_line(s, HelpLine::correct_a);
  draw_panel(s, schematic);
}

}  // namespace vela::crossover
