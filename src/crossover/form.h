#pragma once
// The single-section calculators (impedance correction, L-pad): the form of
// the suite in the middle and right panels, beside the schematic of the
// network.
#include <string_view>

#include "crossover/layout.h"
#include "crossover/schematic.h"
#include "shared/form.h"

namespace vela::crossover {

// Labels end in column 65; inputs and results are 14 columns from column 67.
inline constexpr FormStyle form_style{.label_end = label_end_column, .field_column = value_column,
                                      .number_width = value_width, .number_length = number_length,
                                      .reverse_headings = false, .blanks_yes = true};

struct FormScreen {
  std::string_view title;
  std::string_view escape_text;
  Schematic schematic;
  Form form;
};

// The calculator from empty fields until the user leaves it.
void run_form_screen(Session& s, const FormScreen& screen);

}  // namespace vela::crossover
