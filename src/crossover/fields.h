#pragma once
// The fields of the calculator screens, all at column 67.
#include <string>
#include <string_view>

#include "shared/line_editor.h"

namespace vela::crossover {

// An accepted range of a numeric field; both ends belong to it unless the
// low end is open.
struct Range {
  float low;
  float high;
  bool low_open = false;
  bool contains(float v) const { return (low_open ? v > low : v >= low) && v <= high; }
};

// One pass over a numeric field: cleared, started from `shown` (empty for
// 0), at most 10 characters. `value` is the numeric value of the text typed,
// in single precision, when the field was left with Enter.
struct NumberEntry {
  bool escape = false;
  bool up = false;
  float value = 0;
};
NumberEntry enter_number(Session& s, int row, float shown);

// A text field at column 67, cleared first.
EditResult enter_text(Session& s, int row, int max_length);

// A yes/no answer at column 67; `clear_first` blanks the field before each try.
Answer ask_answer(Session& s, int row, int max_length, bool clear_first);
// Three blanks over an answer that has been taken.
void blank_answer(Session& s, int row);

void clear_value(Session& s, int row);
// Clears the field and prints the value there in the system's number form.
void show_value(Session& s, int row, float value);
// A label that ends in column 65.
void write_label(Session& s, int row, std::string_view text);

}  // namespace vela::crossover
