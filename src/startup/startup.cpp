#include "startup/startup.h"

#include "console/error_screen.h"
#include "console/program.h"
#include "console/session.h"
#include "domain/configuration.h"
#include "platform/error.h"
#include "startup/banner.h"
#include "startup/date_time.h"

namespace vela::startup {
namespace {

constexpr ErrorScreenSettings error_settings{"Date Set", "Press ENTER or ESCAPE key to continue"};

// Reads the configuration and applies its colours; a configuration file
// that is not there is remembered, since the error screen then leads back
// to the banner.
void load(Session& s, bool& file_missing) {
  try {
    require_file(s.platform(), configuration_file);
  } catch (const Error&) {
    file_missing = true;
    throw;
  }
  load_configuration(s);
}

[[noreturn]] void date_and_time(Session& s) {
  for (;;) {
    enter_date(s);
    if (enter_time(s)) hand_over(s, main_menu_program);
  }
}

}  // namespace

void run(Platform& platform) {
  Session s(platform, EditorVariant::standard);
  start_text_mode(s);
  s.screen().clear();
  if (!platform.color_display()) {
    refuse_monochrome(s);
    platform.return_to_system();
  }
  bool banner = true;
  for (;;) {
    bool file_missing = false;
    try {
      load(s, file_missing);
      if (banner) {
        show_banner(s);
        load(s, file_missing);
        banner = false;
      }
      date_and_time(s);
    } catch (const std::exception& e) {
      banner = file_missing;
      show_error_screen(s, failure_code(e), error_settings);
    }
  }
}

}  // namespace vela::startup
