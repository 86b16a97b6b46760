#include "crossover/lpad.h"

#include <cmath>

#include "crossover/arithmetic.h"
#include "crossover/layout.h"

namespace vela::crossover {
namespace {

constexpr MenuEntry utilities_entries[] = {
    {4, "1.  L-Pad Attenuator Design"},
    {6, "2.  RETURN to CROSSOVER MENU"},
};
constexpr Menu utilities_menu = program_menu("Crossover Utilities", crossover_menu_escape, utilities_entries);

constexpr Stroke attenuator_stroke[] = {{5, 19, 9}};
constexpr Label attenuator_parts[] = {{5, 9, "(R 1)"}, {9, 17, "(R 2)"}};

constexpr Label lpad_headings[] = {
    label_ending_at(label_end_column, 3, "ENTER FOLLOWING PARAMETERS"),
    label_ending_at(label_end_column, 7, "VALUES OF ATTENUATOR CIRCUIT"),
};

// The attenuation is typed as a negative number of decibels, above -100.
constexpr FormInput lpad_inputs[] = {
    {4, "Termination Resistance (ohms)", {0.1f, 1000}},
    {5, "Attenuation (-dB)", {-100, -0.0001f, true}},
};
constexpr FormResult lpad_results[] = {{8, "R1, Series Resistor (ohms)"}, {9, "R2, Parallel Resistor (ohms)"}};

const FormScreen lpad{"L-Pad Attenuator Design", utilities_menu_escape,
                      {attenuator_section, attenuator_stroke, attenuator_parts},
                      {form_style, lpad_headings, lpad_inputs, lpad_results, value_width, 11, lpad_resistors}};

}  // namespace

void lpad_resistors(std::span<const float> in, std::span<float> out) {
  const float r = in[0], a = in[1];
  const float k = std::pow(10.0f, a / 20);  // the voltage ratio
  const float r2 = divide(k, 1 - k) * r;
  const float r1 = r - divide(1, divide(1, r2) + divide(1, r));
  out[0] = rounded(r1);
  out[1] = rounded(r2);
}

void crossover_utilities_menu(Session& s) {
  run_menu(s, utilities_menu, [&s](int) { run_form_screen(s, lpad); });
}

}  // namespace vela::crossover
