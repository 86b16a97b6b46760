#pragma once
// The error screen every failure ends on, and the local retry prompts.
#include <exception>
#include <string_view>

#include "console/screen_frame.h"
#include "console/session.h"
#include "domain/error_message.h"
#include "platform/error.h"

namespace vela {

class Session;

// What differs from program to program.
struct ErrorScreenSettings {
  std::string_view escape_text;
  std::string_view last_line;
  bool discards_keys = true;
  FrameVariant frame = FrameVariant::menu;
};

// The code line of row 9: "ERROR CODE: 61.    Disk full".
std::string error_code_line(int code);

// Neutral colours, the frame named "Error Control", the code line, the
// manual line and the program's last line; returns on Enter or Escape.
void show_error_screen(Session& s, int code, const ErrorScreenSettings& settings);

// A program's one error handler: runs `attempt` again and again; a failure
// it ends with shows the error screen, and the next attempt is where the
// program continues.
template <typename Attempt>
[[noreturn]] void keep_running(Session& s, const ErrorScreenSettings& settings, Attempt attempt) {
  for (;;) {
    try {
      attempt();
    } catch (const std::exception& e) {
      show_error_screen(s, failure_code(e), settings);
    }
  }
}

// The handler of a program that reads the configuration only until it has
// once been read: a failure of that read reads it again; any later failure
// continues at the program's menu at once, in the neutral colours the error
// screen left.
template <typename Menu>
[[noreturn]] void keep_running_configured_once(Session& s, const ErrorScreenSettings& settings,
                                               Menu menu) {
  bool configured = false;
  keep_running(s, settings, [&] {
    if (!configured) {
      load_configuration(s);
      configured = true;
    }
    menu(s);
  });
}

enum class RetryChoice { retry, give_up, escape };
// The local retry handlers: the message and a question on row 23 of the
// screen in use, without clearing it or changing colours.
RetryChoice ask_try_again(Session& s, int code);     // ".  Try Again? (Y/N) "
RetryChoice press_enter_to_retry(Session& s, int code);  // ".  Press ENTER to try again"

}  // namespace vela
