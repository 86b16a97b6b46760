#pragma once
// VELA-6, driver file maintenance: the brand directory, the model records,
// the searches and the driver data disk utilities.
#include "platform/platform.h"

namespace vela::driver_files {

void run(Platform& platform);

}  // namespace vela::driver_files
