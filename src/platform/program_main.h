#pragma once
// main() of every program: the terminal platform, the program's run
// function, and the terminal given back on every way out.
#include <functional>
#include <string_view>

#include "platform/platform.h"

namespace vela {

// What a program does with its platform; it may carry data of its own (a
// lambda holding what the caller prepared).
using ProgramRun = std::function<void(Platform&)>;

// Returns the process exit status.
int run_on_terminal(std::string_view program_name, const ProgramRun& run);

}  // namespace vela
