#include "startup/digit_entry.h"

#include "console/session.h"

namespace vela::startup {
namespace {

enum class Move { again, go, store, accept, escape };
struct Step {
  Move move;
  int position;  // for go: where entry goes on
  char digit;    // for store: the digit to keep
};

Step edit_position(Session& s, const DigitPosition& p, char current) {
  s.screen().locate(digit_line_row, p.column);
  DigitResult r = edit_digit(s, current);
  if (r.digit < p.low || r.digit > p.high) {
    s.platform().bell();
    return {Move::again, 0, current};
  }
  if (r.f1) return {Move::accept, 0, current};
  if (r.escape) return {Move::escape, 0, current};
  if (r.left) return {Move::go, p.left, current};
  if (r.right) return {Move::go, p.right, current};
  return {Move::store, 0, r.digit};
}

}  // namespace

EntryEnd edit_positions(Session& s, std::span<const DigitPosition> table,
                        const std::function<char(int position)>& current,
                        const std::function<Next(int position, char digit)>& store) {
  int position = 0;
  for (;;) {
    Step step = edit_position(s, table[static_cast<std::size_t>(position)], current(position));
    switch (step.move) {
      case Move::again: break;
      case Move::accept: return EntryEnd::accept;
      case Move::escape: return EntryEnd::escape;
      case Move::go: position = step.position; break;
      case Move::store: {
        Next next = store(position, step.digit);
        if (next.end) return *next.end;
        position = next.position;
        break;
      }
    }
  }
}

void draw_digit_screen(Session& s, const DigitScreen& d) {
  draw_screen(s, FrameVariant::menu, d.area_name, d.escape_text);
  draw_help_line(s, d.accept_line);
  draw_help_line(s, HelpLine::accept_character);
  draw_help_line(s, HelpLine::correct_a);
  write_centered(s, 8, d.first_line);
  write_centered(s, 10, d.second_line);
}

YesNoKey ask_correct(Session& s) {
  s.normal();
  s.screen().write_at(question_row, question_column, "Is this correct? (Y/N)");
  return ask_yes_no_key(s);
}

int digits_value(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

std::string digits_of(std::string_view clock_text) {
  std::string digits;
  for (char c : clock_text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  return digits;
}

void write_digit_line(Session& s, std::string_view label, const std::string& digits, char separator) {
  s.normal();
  s.screen().write_at(digit_line_row, 33,
                      std::string(label) + digits.substr(0, 2) + separator + digits.substr(2, 2) + separator +
                          digits.substr(4));
}

}  // namespace vela::startup
