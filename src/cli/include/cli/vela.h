#pragma once
// The vela tool: one program with subcommands beside the nine console
// programs, built from the same modules.
#include <iosfwd>
#include <span>
#include <string>

namespace vela::cli {

// Runs the tool on its arguments (without the program name); the exit status.
int run_vela(std::span<const std::string> args, std::ostream& out, std::ostream& err, std::istream& in,
             bool err_is_terminal = false);

}  // namespace vela::cli
