#pragma once
// A calculator of the Utilities Menu: the form of the suite (its inputs
// with their accepted ranges, its result rows and the one function that
// turns the inputs into the results) on this program's screen, with the
// parameter heading and the double line beside the labels. The screen is
// drawn in calculator_screen.cpp.
#include <optional>
#include <span>
#include <string_view>

#include "shared/form.h"

namespace vela {
class Session;
}

namespace vela::utilities {

inline constexpr int label_end_column = 49;
inline constexpr int line_column = 50;
inline constexpr int field_column = 52;
inline constexpr std::string_view parameter_heading = " ENTER FOLLOWING PARAMETERS";

// Labels end in column 49, fields begin in column 52; section headings are
// in reverse video like the parameter heading, and every result is shown
// rounded to two places.
inline constexpr FormStyle form_style{.label_end = label_end_column, .field_column = field_column,
                                      .number_width = 10, .number_length = 10, .choice_width = 18,
                                      .choice_length = 2, .reverse_headings = true, .blanks_yes = false,
                                      .result_places = 2};

struct Calculator {
  std::string_view title;
  int top_row;  // the parameter heading; the double line runs from here to "Recalculate? (Y/N)"
  Form form;
};

// The usual layout: the parameter heading on row 4, "Recalculate? (Y/N)" on
// row 17, no section headings.
constexpr Calculator calculator(std::string_view title, std::span<const FormInput> inputs,
                                std::span<const FormResult> results, int result_width, FormCompute compute,
                                std::optional<float> beep_above = std::nullopt) {
  return {title, 4, {form_style, {}, inputs, results, result_width, 17, compute, beep_above}};
}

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
