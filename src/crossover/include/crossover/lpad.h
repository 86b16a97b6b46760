#pragma once
// The Crossover Utilities menu and its L-pad attenuator: a series resistor
// R1 and a resistor R2 across the driver that still present the termination
// resistance to the crossover.
#include <span>

#include "crossover/form.h"

namespace vela::crossover {

// Inputs R and A (dB, negative); results R1, R2.
void lpad_resistors(std::span<const float> in, std::span<float> out);

void crossover_utilities_menu(Session& s);

}  // namespace vela::crossover
