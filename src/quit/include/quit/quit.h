#pragma once
// VELA-9, the way out: the product identification, then the shell (Enter)
// or the main menu (Escape).
#include "platform/platform.h"

namespace vela::quit {

void run(Platform& platform);

}  // namespace vela::quit
