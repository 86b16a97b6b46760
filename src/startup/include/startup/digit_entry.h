#pragma once
// What the date and the time screens share: a table of digit positions on
// row 12 edited one at a time, and the framed screen around them.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/screen_frame.h"
#include "startup/digit_editor.h"

namespace vela::startup {

inline constexpr int digit_line_row = 12;
inline constexpr int question_row = 15;
inline constexpr int question_column = 30;

// The check a position makes once its digit is confirmed.
enum class After { next, month, day, year, hour, done };

struct DigitPosition {
  int column;
  char low, high;  // the digits the position takes
  int left, right;  // positions cursor left and cursor right lead to
  After after;
};

enum class EntryEnd { question, accept, escape, restart };

// What a confirmed digit leads to: another position, or the end of entry.
struct Next {
  int position = 0;
  std::optional<EntryEnd> end;
  static Next at(int position) { return {position, std::nullopt}; }
  static Next ending(EntryEnd end) { return {0, end}; }
};

// Edits the positions from the first one on. A digit outside its
// position's range sounds the bell and is asked again; cursor left and
// right move as the table says without storing or checking; F1 accepts and
// Escape leaves at once; a confirmed digit goes to `store`.
EntryEnd edit_positions(Session& s, std::span<const DigitPosition> table,
                        const std::function<char(int position)>& current,
                        const std::function<Next(int position, char digit)>& store);

struct DigitScreen {
  std::string_view area_name;
  std::string_view escape_text;
  HelpLine accept_line;
  std::string_view first_line;   // row 8
  std::string_view second_line;  // row 10
};

void draw_digit_screen(Session& s, const DigitScreen& screen);
// Writes "Is this correct? (Y/N)" and reads the answer key.
YesNoKey ask_correct(Session& s);

// The value of a run of digit characters.
int digits_value(std::string_view digits);
// The digits of a clock text ("mm-dd-yyyy" or "hh:mm:ss").
std::string digits_of(std::string_view clock_text);
// Writes the label at (12, 33) and the digits in groups of two, two and
// the rest, with the separator between the groups.
void write_digit_line(Session& s, std::string_view label, const std::string& digits, char separator);

}  // namespace vela::startup
