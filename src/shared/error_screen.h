#pragma once
// The error screen every failure ends on, and the local retry prompts.
#include <string_view>

#include "shared/screen_frame.h"

namespace vela {

class Session;

// The message of an error code; "Undefined" for a code not in the table.
std::string_view error_message(int code);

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

enum class RetryChoice { retry, give_up, escape };
// The local retry handlers: the message and a question on row 23 of the
// screen in use, without clearing it or changing colours.
RetryChoice ask_try_again(Session& s, int code);     // ".  Try Again? (Y/N) "
RetryChoice press_enter_to_retry(Session& s, int code);  // ".  Press ENTER to try again"

}  // namespace vela
