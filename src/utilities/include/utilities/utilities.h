#pragma once
// VELA-5, the utilities: the Utilities Menu and its nine calculators.
#include "platform/platform.h"

namespace vela::utilities {

void run(Platform& platform);

}  // namespace vela::utilities
