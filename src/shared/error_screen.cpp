#include "shared/error_screen.h"

#include <string>
#include <utility>

#include "platform/keys.h"
#include "shared/configuration.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/session.h"

namespace vela {
namespace {

constexpr std::pair<int, std::string_view> messages[] = {
    {1, "NEXT without FOR"},
    {2, "Syntax error"},
    {3, "RETURN without GOSUB"},
    {4, "Out of data"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {8, "Undefined line number"},
    {9, "Subsript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {12, "Illegal direct"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {15, "String too long"},
    {16, "String formula too complex"},
    {17, "Can't continue"},
    {18, "Undefined user function"},
    {19, "No RESUME"},
    {20, "RESUME without error"},
    {22, "Missing operand"},
    {23, "Line buffer overflow"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {26, "FOR without NEXT"},
    {27, "Out of paper"},
    {29, "WHILE without WEND"},
    {30, "WEND without WHILE"},
    {50, "Field overflow"},
    {51, "Internal error"},
    {52, "Bad file number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {66, "Direct statement in file"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {69, "Communication buffer overflow"},
    {70, "Disk write protect"},
    {71, "Disk not ready"},
    {72, "Disk media error"},
    {73, "Advanced feature"},
    {74, "Rename across disks"},
    {75, "Path/file access error"},
    {76, "Path not found"},
};

constexpr std::string_view manual_line = "Consult User's Manual for further information";

void show_retry_message(Session& s, int code, std::string_view question) {
  s.screen().write_at(23, 22, std::string(55, ' '));
  s.screen().write_at(23, 22, std::string(error_message(code)) + std::string(question));
}

}  // namespace

std::string_view error_message(int code) {
  for (auto [c, text] : messages)
    if (c == code) return text;
  return "Undefined";
}

std::string error_code_line(int code) {
  return "ERROR CODE:" + number_text(code) + ".    " + std::string(error_message(code));
}

void show_error_screen(Session& s, int code, const ErrorScreenSettings& settings) {
  // A failure while a graph is showing ends on the text screen.
  if (s.platform().graphics_mode()) s.platform().select_text_mode();
  Screen& screen = s.screen();
  screen.show_cursor(false);
  s.config().foreground_color = neutral_foreground;
  s.config().background_color = neutral_background;
  s.config().border_color = neutral_border;
  apply_colors(s);
  screen.clear();
  draw_frame(s, settings.frame, "Error Control", settings.escape_text);
  write_error_centered(s, 9, error_code_line(code));
  write_error_centered(s, 11, manual_line);
  write_error_centered(s, 16, settings.last_line);
  if (settings.discards_keys) s.platform().discard_keys();
  for (;;) {
    int k = s.platform().poll_key();
    if (k == key::enter || k == key::escape) return;
  }
}

RetryChoice ask_try_again(Session& s, int code) {
  show_retry_message(s, code, ".  Try Again? (Y/N) ");
  int col = s.screen().col();
  int row = s.screen().row();
  for (;;) {
    EditResult r = edit_field(s, row, col, 3, "", 3);
    if (r.escape) return RetryChoice::escape;
    if (auto a = yes_no_of(r.text)) return *a == Answer::yes ? RetryChoice::retry : RetryChoice::give_up;
  }
}

RetryChoice press_enter_to_retry(Session& s, int code) {
  show_retry_message(s, code, ".  Press ENTER to try again");
  return wait_enter_escape(s) ? RetryChoice::escape : RetryChoice::retry;
}

}  // namespace vela
