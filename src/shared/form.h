#pragma once
// The one form of the calculator screens: inputs entered with the field
// sequence from empty fields, results computed from them and shown, then
// "Recalculate? (Y/N)": Y enters the inputs again from the values typed,
// cursor up goes back to the last input, N and Escape leave the form.
//
// A form is data: its labels, its inputs with their ranges, its result rows
// and the one function that turns the inputs into the results. The screen
// around it (frame, help lines, panels) is drawn by the program before the
// form runs; the form draws its own labels.
#include <optional>
#include <span>
#include <string_view>

#include "shared/field_sequence.h"
#include "shared/range.h"
#include "shared/screen_parts.h"

namespace vela {

class Session;

// One answer of a choice input: the texts that pick it, the value it stores
// and what is written over the answer.
struct FormChoice {
  std::string_view answers[2];
  float value;
  std::string_view shown;
};

struct FormInput {
  int row;
  std::string_view label;
  Range range{};                          // accepted values of a numeric input
  std::span<const FormChoice> choices{};  // not empty: a choice input
  int up = previous_field;                // where cursor up leads
  int refused_to = same_field;            // the input asked next after a refusal
  int must_exceed = -1;                   // an earlier input that must be greater than this one
  int label_end = 0;                      // the column its label ends in, where not the style's
};

struct FormResult {
  int row;
  std::string_view label;
};

// One value per result row from the values of the inputs, in their order (a
// choice input gives the value of the answer chosen).
using FormCompute = void (*)(std::span<const float> inputs, std::span<float> results);

// What the forms of one program share.
struct FormStyle {
  int label_end;      // every label ends in this column
  int field_column;   // inputs, results and the answer begin here
  int number_width;   // blanks over a numeric input before each try
  int number_length;  // the longest number that can be typed
  int choice_width = 0;  // blanks over a choice input, and over it when answered
  int choice_length = 0;
  bool reverse_headings;
  bool blanks_yes;  // three blanks over the answer Y to "Recalculate? (Y/N)"
  std::optional<int> result_places{};  // results rounded to so many places before they are shown
};

struct Form {
  const FormStyle& style;
  std::span<const Label> headings;  // placed where they stand
  std::span<const FormInput> inputs;
  std::span<const FormResult> results;
  int result_width;  // blanks over a result before it is shown
  int recalculate_row;
  FormCompute compute;
  std::optional<float> beep_above{};  // a shown result above it rings the bell
};

inline constexpr std::string_view recalculate_label = "Recalculate? (Y/N)";
inline constexpr int recalculate_length = 2;

// The value a numeric input stores for a typed text, or nothing when the
// text is refused by its range (a text that is no number reads as 0).
std::optional<float> accepted_value(const FormInput& input, std::string_view text);
// The choice an answer picks, or nothing.
const FormChoice* chosen_option(const FormInput& input, std::string_view text);

// Draws the form's labels and runs it from empty inputs until the user
// leaves it.
void run_form(Session& s, const Form& form);

}  // namespace vela
