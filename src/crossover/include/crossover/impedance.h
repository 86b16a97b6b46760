#pragma once
// The Impedance Correction menu and its three calculators, each sizing a
// network placed across the driver terminals.
#include <span>

#include "crossover/form.h"

namespace vela::crossover {

// Inputs Fs, Q, Zfs, Re; results R1, L1, C1.
void resonance_correction(std::span<const float> in, std::span<float> out);
// Inputs Le, Re; results R1, C1.
void inductance_correction(std::span<const float> in, std::span<float> out);
// Inputs Rmin, F2; results R1, C1.
void curve_correction(std::span<const float> in, std::span<float> out);

void impedance_menu(Session& s);

}  // namespace vela::crossover
