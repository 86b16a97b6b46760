/*
 * Places text on a Screen by row and column: the status line keeps the caller's colours, changing
 * them at most for the tag, and labels are written in the order given.
 */
#include "domain/screen_layout.h"

namespace vela {
namespace {

constexpr int status_tag_column = 38;

}  // namespace

void write_status_line(Screen& screen, std::string_view area_name, std::string_view escape_text,
                       std::optional<TextColors> tag_colors) {
  const TextColors text{screen.fg(), screen.bg()};
  screen.write_at(1, 1, "ONLINE: ");
  screen.write(area_name);
  if (tag_colors) screen.set_color(tag_colors->fg, tag_colors->bg);
  screen.write_at(1, status_tag_column, " VELA ");
  screen.set_color(text.fg, text.bg);
  if (!escape_text.empty()) {
    int length = static_cast<int>(escape_text.size());
    // "ESCAPE: " takes eight columns, so a 12-character text starts the label at column 61 and
    // itself fills columns 69 to 80.
    screen.write_at(1, 73 - length, "ESCAPE: ");
    screen.write(escape_text);
  }
}

void write_labels(Screen& screen, std::span<const Label> labels) {
  for (const Label& l : labels) screen.write_at(l.row, l.col, l.text);
}

}  // namespace vela
