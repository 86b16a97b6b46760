#pragma once
// VELA-4, crossover design: filter networks, impedance correction and the
// L-pad attenuator, each beside a text schematic.
#include "platform/platform.h"

namespace vela::crossover {

void run(Platform& platform);

}  // namespace vela::crossover
