#pragma once
// The calculations of a design drawn as they are computed: the response
// curve of the box, and the displacement-limited power with its entries.
#include "system_design/design_flow.h"

namespace vela::system_design {

// Computes the response of the sealed or vented box at every frequency of
// the grid and plots it over what the graph shows (Escape stops the curve),
// then shows the read-out.
void plot_response(Design& d);

// The entries of the displacement-limited screen, from Qes or straight
// from Pe, then the power curve and its read-out. False for Escape.
enum class PowerEntry { qes, pe };
bool displacement_entries_and_plot(Design& d, PowerEntry first);

}  // namespace vela::system_design
