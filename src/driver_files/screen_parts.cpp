#include "driver_files/screen_parts.h"

#include <string>

#include "console/line_editor.h"
#include "console/screen_frame.h"
#include "domain/driver_disk.h"
#include "driver_files/working_state.h"

namespace vela::driver_files {

void draw_list_screen(Session& s, std::string_view area) {
  draw_screen(s, FrameVariant::list, area, menu_escape_text);
}

void draw_menu_screen(Session& s, std::string_view area) {
  draw_screen(s, FrameVariant::menu, area, menu_escape_text);
}

bool to_continue(Session& s, int row) {
  draw_help_line_at(s, HelpLine::to_continue, row);
  return wait_enter_escape(s);
}

void write_blinking(Session& s, int row, int col, std::string_view text) {
  s.blinking();
  s.screen().write_at(row, col, text);
  s.normal();
}

void show_empty_message(Session& s, std::string_view text) {
  write_centered(s, 10, text);
  to_continue(s, 23);
}

bool refuse_unlistable(Session& s, const std::string& typed, std::string& again) {
  if (driver_disk::listable(typed)) return false;
  s.platform().bell();
  again = typed;
  return true;
}

}  // namespace vela::driver_files
