#include "shared/error_screen.h"

#include <string>

#include "platform/keys.h"
#include "shared/configuration.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/program.h"
#include "shared/screen_parts.h"
#include "shared/session.h"

namespace vela {
namespace {


constexpr std::string_view manual_line = "Consult User's Manual for further information";
// The last line of an error screen that has come back unchanged: Escape
// then leaves the system instead of trying again.
constexpr std::string_view repeated_last_line = "Press ENTER key to try again or ESCAPE key to return to DOS";

std::string screen_text(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= screen_rows; ++row) text += screen.row_text(row);
  return text;
}

// The message and the question on the prompt line; a message too long for
// the line with the question and `answer_room` columns after it is cut, so
// that the question can still be read and answered.
void show_retry_message(Session& s, int code, std::string_view question, int answer_room) {
  const std::size_t room = static_cast<std::size_t>(prompt_line_width - answer_room) - question.size();
  write_prompt_line(s, std::string(error_message(code).substr(0, room)) + std::string(question));
}

}  // namespace

std::string_view error_message(int code) {
  for (const ErrorEntry& e : error_table)
    if (e.code == code) return e.message;
  return "Undefined";
}

std::string error_code_line(int code) {
  return "ERROR CODE:" + number_text(code) + ".    " + std::string(error_message(code));
}

void show_error_screen(Session& s, int code, const ErrorScreenSettings& settings) {
  // The program went on from the last error screen and failed the same way
  // before it showed anything: a failure that repeats at every continuation.
  const bool repeated = code == s.last_error().code && screen_text(s.screen()) == s.last_error().text;
  // A failure while a graph is showing ends on the text screen.
  if (s.platform().graphics_mode()) s.platform().select_text_mode();
  Screen& screen = s.screen();
  screen.show_cursor(false);
  apply_neutral_colors(s);
  screen.clear();
  draw_frame(s, settings.frame, "Error Control", settings.escape_text);
  write_error_centered(s, 9, error_code_line(code));
  write_error_centered(s, 11, manual_line);
  write_error_centered(s, 16, repeated ? repeated_last_line : settings.last_line);
  s.last_error() = {code, screen_text(screen)};
  if (settings.discards_keys) s.platform().discard_keys();
  for (;;) {
    int k = s.platform().poll_key();
    if (k == key::escape && repeated) return_to_dos(s);
    if (k == key::enter || k == key::escape) return;
  }
}

RetryChoice ask_try_again(Session& s, int code) {
  // The answer: three characters, the cursor mark and the blank after it.
  constexpr int answer_length = 3;
  show_retry_message(s, code, ".  Try Again? (Y/N) ", answer_length + 2);
  const int col = s.screen().col();
  for (;;) {
    EditResult r = edit_field(s, prompt_line_row, col, answer_length, "", answer_length);
    if (r.escape) return RetryChoice::escape;
    if (auto a = yes_no_of(r.text)) return *a == Answer::yes ? RetryChoice::retry : RetryChoice::give_up;
  }
}

RetryChoice press_enter_to_retry(Session& s, int code) {
  show_retry_message(s, code, ".  Press ENTER to try again", 0);
  return wait_enter_escape(s) ? RetryChoice::escape : RetryChoice::retry;
}

}  // namespace vela
