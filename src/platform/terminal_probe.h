#pragma once
// What the terminal named by TERM can do, asked before the terminal library
// takes the screen.

namespace vela::terminal_probe {

// Whether the terminal type is known and can move the cursor to a cell. The
// terminal library would otherwise end the program with its own message, or
// draw nothing usable.
bool can_address_cells();

}  // namespace vela::terminal_probe
