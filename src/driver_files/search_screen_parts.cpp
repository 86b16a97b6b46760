#include "driver_files/search_screen_parts.h"

#include "console/screen_frame.h"
#include "driver_files/screen_parts.h"

namespace vela::driver_files {

namespace {
constexpr int box_left = 14;
constexpr int box_right = 65;
constexpr int title_column = 16;
}  // namespace

void draw_entry_box(Session& s, int top, int bottom, std::string_view title,
                    const std::vector<BoxLabel>& labels) {
  draw_box(s, top, bottom, box_left, box_right, BoxLines::double_line, entry_box_divider);
  s.screen().write_at(top, title_column, title);
  for (const BoxLabel& label : labels)
    s.screen().write_at(label.row, entry_box_divider - static_cast<int>(label.text.size()), label.text);
}

void draw_entry_screen(Session& s, std::string_view area_name, std::string_view escape_text) {
  draw_screen(s, FrameVariant::menu, area_name, escape_text);
  draw_help_line(s, HelpLine::previous_long);
  draw_help_line(s, HelpLine::erase_b);
  draw_help_line(s, HelpLine::correct_b);
}

std::optional<Output> output_of(const std::string& answer) {
  if (answer == "S" || answer == "s") return Output::screen;
  if (answer == "P" || answer == "p") return Output::printer;
  return std::nullopt;
}

}  // namespace vela::driver_files
