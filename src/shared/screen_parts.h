#pragma once
// Small drawing pieces several programs' screens share: blanked columns,
// texts at their places, lines centred by the general rule.
#include <span>
#include <string_view>

namespace vela {

class Session;

// Writes `width` blanks at (row, col).
void blank(Session& s, int row, int col, int width);
// Blanks the same columns of rows first to last.
void blank_rows(Session& s, int first, int last, int col, int width);

// The prompt line of the graph screens: row 23 inside the prompt box, from
// column 22 to column 79 (column 80 holds the box's right edge).
inline constexpr int prompt_line_row = 23;
inline constexpr int prompt_line_col = 22;
inline constexpr int prompt_line_width = 58;
// Writes a prompt on that line, cut where the box ends; blanks fill the
// rest of the line, so that nothing of a longer earlier prompt stays.
// Returns the column after the prompt's text, where an answer may follow.
int write_prompt_line(Session& s, std::string_view prompt);

// A text at its place on the screen.
struct Label {
  int row;
  int col;
  std::string_view text;
};
// A text placed so that it ends in column `last_col`.
constexpr Label label_ending_at(int last_col, int row, std::string_view text) {
  return {row, last_col + 1 - static_cast<int>(text.size()), text};
}
void write_labels(Session& s, std::span<const Label> labels);

// A text centred by the general rule on its row.
struct CenteredLine {
  int row;
  std::string_view text;
};
void write_centered_lines(Session& s, std::span<const CenteredLine> lines);

}  // namespace vela
