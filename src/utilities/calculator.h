#pragma once
// A calculator of the Utilities Menu as data: its title, its input fields
// with their accepted ranges, its result rows and the one function that
// turns the inputs into the results. The screen and the entry pattern they
// share are in calculator_screen.cpp.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shared/field_sequence.h"

namespace vela {
class Session;
}

namespace vela::utilities {

// One answer of a choice field: the texts that pick it, the value it stores
// and what is written over the answer.
struct ChoiceOption {
  std::string_view answers[2];
  float value;
  std::string_view shown;
};

struct Input {
  int row;
  std::string_view label;
  Range range{};  // accepted values of a numeric field
  std::span<const ChoiceOption> choices{};  // not empty: a choice field
};

// A text at the label column: a result row or a reverse-video heading.
struct Label {
  int row;
  std::string_view text;
};

using Compute = std::vector<float> (*)(std::span<const float> inputs);

struct Calculator {
  std::string_view title;
  int top_row;          // the parameter heading; the double line starts here
  int recalculate_row;  // the double line ends here
  std::span<const Input> inputs;
  std::span<const Label> results;
  std::span<const Label> headings;  // reverse-video headings below the top one
  int result_width;                 // blanks written before a result
  Compute compute;                  // one value per result row
  std::optional<float> beep_above = std::nullopt;  // a shown result above it beeps
};

inline constexpr int label_end_column = 49;
inline constexpr int line_column = 50;
inline constexpr int field_column = 52;
inline constexpr int number_field_width = 10;
inline constexpr int choice_field_width = 18;
inline constexpr int choice_max_length = 2;
inline constexpr int answer_max_length = 2;
inline constexpr int result_places = 2;
inline constexpr std::string_view parameter_heading = " ENTER FOLLOWING PARAMETERS";
inline constexpr std::string_view recalculate_label = "Recalculate? (Y/N)";

// The value a numeric field stores for a typed text, or nothing when the
// text is refused (out of range, or not a number at all).
std::optional<float> accepted_value(const Input& input, std::string_view text);
// The option a choice field's answer picks.
const ChoiceOption* chosen_option(const Input& input, std::string_view text);

// Draws the calculator's screen and runs it until the user goes back to the
// Utilities Menu (Escape, or N at "Recalculate? (Y/N)").
void run_calculator(Session& s, const Calculator& c);

// The calculators, in their files by subject.
extern const Calculator fb_from_vent;          // vent_calculators.cpp
extern const Calculator vent_from_vb_fb;
extern const Calculator spl_from_efficiency;   // efficiency_calculators.cpp
extern const Calculator efficiency_from_spl;
extern const Calculator efficiency_from_thiele_small;
extern const Calculator vas_from_moving_mass;  // mass_calculators.cpp
extern const Calculator air_mass_load;
extern const Calculator radiator_mass;
extern const Calculator optimum_box;           // optimum_box.cpp

}  // namespace vela::utilities
