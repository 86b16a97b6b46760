#pragma once
// VELA-8, other activities: the product news, the data locations and the
// screen colours. The one program that writes the configuration record.
#include "platform/platform.h"

namespace vela::other_activities {

void run(Platform& platform);

}  // namespace vela::other_activities
