#pragma once
// VELA-2, the main menu: the hub that hands over to the area programs.
#include "platform/platform.h"

namespace vela::main_menu {

void run(Platform& platform);

}  // namespace vela::main_menu
