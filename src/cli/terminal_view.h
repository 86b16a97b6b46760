#pragma once
// Pictures of the 640 x 200 graphics screen shown on this terminal through
// the suite's graphics presenter (kitty or sixel where the terminal shows
// pixels, the character form elsewhere).
#include <vector>

#include "platform/graphics_screen.h"

namespace vela::cli {

// Shows the first picture until Escape, Enter or q; with more than one,
// cursor right or the space bar shows the next, cursor left the one before.
// The exit status: 0, or 1 when the terminal could not be used.
int show_on_terminal(std::vector<GraphicsImage> pictures);

}  // namespace vela::cli
