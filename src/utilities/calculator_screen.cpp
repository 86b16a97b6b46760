#include <string>

#include "shared/screen_frame.h"
#include "shared/session.h"
#include "utilities/calculator.h"

namespace vela::utilities {
namespace {

constexpr std::string_view escape_text = "Utilities Menu";

void draw_calculator(Session& s, const Calculator& c) {
  draw_screen(s, FrameVariant::menu, c.title, escape_text);
  draw_help_line(s, HelpLine::previous_long);
  draw_help_line(s, HelpLine::erase_b);
  draw_help_line(s, HelpLine::correct_b);
  const Label heading = label_ending_at(label_end_column, c.top_row, parameter_heading);
  s.reverse();
  s.screen().write_at(heading.row, heading.col, heading.text);
  s.normal();
  for (int row = c.top_row; row <= c.form.recalculate_row; ++row)
    s.screen().write_at(row, line_column, std::string(1, glyph::double_vertical));
}

}  // namespace

void run_calculator(Session& s, const Calculator& c) {
  draw_calculator(s, c);
  run_form(s, c.form);
}

}  // namespace vela::utilities
