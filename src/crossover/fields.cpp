#include "crossover/fields.h"

#include "crossover/layout.h"
#include "shared/number_format.h"
#include "shared/screen_parts.h"
#include "shared/session.h"

namespace vela::crossover {

EntryField number_field(int row, float& stored, Range range) {
  return {.row = row, .col = value_column, .clear_width = value_width, .max_length = number_length,
          .value = &stored, .range = range};
}

EditResult enter_text(Session& s, int row, int max_length) {
  return edit_field(s, row, value_column, value_width, "", max_length);
}

Answer ask_answer(Session& s, int row, int max_length, bool clear_first) {
  return ask_yes_no(s, row, value_column, max_length, true, clear_first ? value_width : 0);
}

void blank_answer(Session& s, int row) { s.screen().write_at(row, value_column, "   "); }

void clear_value(Session& s, int row) {
  s.normal();
  s.screen().write_at(row, value_column, std::string(value_width, ' '));
}

void show_value(Session& s, int row, float value) {
  clear_value(s, row);
  s.screen().write_at(row, value_column, printed_number(value));
}

void write_label(Session& s, int row, std::string_view text) {
  s.normal();
  const Label l = label_ending_at(label_end_column, row, text);
  s.screen().write_at(l.row, l.col, l.text);
}

}  // namespace vela::crossover
