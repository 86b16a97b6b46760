#pragma once
// The first screens of the start-up program.
#include "console/session.h"

namespace vela::startup {

// The title bar with its shadow, the notices and the wait for the Space bar.
void show_banner(Session& s);
// The refusal on a display without colour: two lines, then the Space bar.
void refuse_monochrome(Session& s);

}  // namespace vela::startup
