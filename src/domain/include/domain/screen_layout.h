#pragma once
// Where texts stand on the 80 x 25 character grid of every screen: the
// status line of row 1, and texts at their places. The console writes them
// on the programs' screens in the session's colours; the graph drawing
// writes them into graph images.
#include <optional>
#include <span>
#include <string_view>

#include "platform/screen.h"

namespace vela {

// A colour pair, as Screen::set_color takes it.
struct TextColors {
  int fg;
  int bg;
};

// The status line: "ONLINE: " and the area name from column 1, the tag
// " VELA " at column 38 and, unless the escape text is empty, "ESCAPE: " and
// the escape text ending in column 80. All in the screen's current colours,
// except the tag when `tag_colors` are given.
void write_status_line(Screen& screen, std::string_view area_name, std::string_view escape_text,
                       std::optional<TextColors> tag_colors = std::nullopt);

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
void write_labels(Screen& screen, std::span<const Label> labels);

}  // namespace vela
