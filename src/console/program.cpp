#include "console/program.h"

#include <exception>

#include "console/screen_frame.h"
#include "console/session.h"
#include "domain/configuration.h"

namespace vela {

void start_text_mode(Session& s) { s.screen().show_cursor(false); }

void hand_over(Session& s, std::string_view program, std::string_view loading) {
  blink_area_name(s, loading);
  s.platform().start_program(program);
  std::terminate();  // not reached: a platform's start_program does not come back
}

void return_to_dos(Session& s) {
  apply_neutral_colors(s);
  s.screen().clear();
  s.platform().return_to_system();
  std::terminate();  // not reached: a platform's return_to_system does not come back
}

}  // namespace vela
