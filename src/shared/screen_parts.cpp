#include "shared/screen_parts.h"

#include <string>

#include "shared/screen_frame.h"
#include "shared/session.h"

namespace vela {

void blank(Session& s, int row, int col, int width) {
  s.screen().write_at(row, col, std::string(static_cast<std::size_t>(width), ' '));
}

void blank_rows(Session& s, int first, int last, int col, int width) {
  for (int row = first; row <= last; ++row) blank(s, row, col, width);
}

int write_prompt_line(Session& s, std::string_view prompt) {
  std::string line(prompt.substr(0, prompt_line_width));
  const int end = prompt_line_col + static_cast<int>(line.size());
  line.resize(prompt_line_width, ' ');
  s.screen().write_at(prompt_line_row, prompt_line_col, line);
  s.screen().locate(prompt_line_row, end);
  return end;
}

void write_labels(Session& s, std::span<const Label> labels) {
  for (const Label& l : labels) s.screen().write_at(l.row, l.col, l.text);
}

void write_centered_lines(Session& s, std::span<const CenteredLine> lines) {
  for (const CenteredLine& l : lines) write_centered(s, l.row, l.text);
}

}  // namespace vela
