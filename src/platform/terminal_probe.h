#pragma once
// What the terminal named by TERM can do.

namespace vela::terminal_probe {

// Whether the terminal the library has just set up can move the cursor to a
// cell; without that nothing usable could be drawn.
bool can_address_cells();

}  // namespace vela::terminal_probe
