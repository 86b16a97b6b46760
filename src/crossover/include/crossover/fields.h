#pragma once
// The fields of the calculator screens, all at column 67.
#include <string>
#include <string_view>

#include "console/field_sequence.h"
#include "console/line_editor.h"

namespace vela::crossover {

// A numeric field at column 67: cleared, started from the stored value
// (empty for 0), at most 10 characters; a refused value is asked again from
// the stored one.
EntryField number_field(int row, float& stored, Range range);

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
