#pragma once
// The single-section calculators (impedance correction, L-pad): a few
// numeric inputs, results computed from them, and "Recalculate? (Y/N)".
#include <span>
#include <string_view>

#include "crossover/fields.h"
#include "crossover/schematic.h"

namespace vela::crossover {

struct FormInput {
  int row;
  Range range;
  int up_to;        // the input cursor up leads to
  int refused_to;   // the input asked again when this one is refused
  int must_exceed = -1;  // an earlier input that must be greater than this one
};

using Compute = void (*)(std::span<const float> inputs, std::span<float> results);

struct Form {
  std::string_view title;
  std::string_view escape_text;
  Schematic schematic;
  std::span<const Label> labels;  // the middle panel
  std::span<const FormInput> inputs;
  std::span<const int> result_rows;
  int recalculate_row;
  Compute compute;
};

// The calculator from empty fields until the user leaves it.
void run_form(Session& s, const Form& form);

}  // namespace vela::crossover
