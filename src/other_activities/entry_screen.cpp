#include "other_activities/screens.h"
#include "console/screen_frame.h"

namespace vela::other_activities {

void draw_entry_screen(Session& s, std::string_view area_name) {
  draw_screen(s, FrameVariant::menu, area_name, menu_escape_text);
  draw_help_line(s, HelpLine::previous_long);
  draw_help_line(s, HelpLine::erase_a);
  draw_help_line(s, HelpLine::correct_a);
}

}  // namespace vela::other_activities
