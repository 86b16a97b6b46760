#pragma once
// VELA-1, the start-up program: the colour display check, the banner, the
// date and the time, then the main menu.
#include "platform/platform.h"

namespace vela::startup {

void run(Platform& platform);

}  // namespace vela::startup
