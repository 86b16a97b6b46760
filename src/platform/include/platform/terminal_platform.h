#pragma once
// The platform on a real terminal, through ncursesw.
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace vela {

// Creates the terminal platform for the program directory (the current
// directory). Without a terminal on standard input and output it prints one
// line on standard error and returns null.
std::unique_ptr<Platform> make_terminal_platform(std::string_view program_name);

}  // namespace vela
