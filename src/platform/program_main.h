#pragma once
// main() of every program: the terminal platform, the program's run
// function, and the terminal given back on every way out.
#include <string_view>

#include "platform/platform.h"

namespace vela {

using ProgramRun = void (*)(Platform&);

// Returns the process exit status.
int run_on_terminal(std::string_view program_name, ProgramRun run);

}  // namespace vela
