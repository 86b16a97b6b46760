#pragma once
// The running process: where its program file is, and starting another
// program in its place.
#include <filesystem>

namespace vela::process {

// The program file of the running process (empty when it cannot be found).
std::filesystem::path own_executable();

// Makes `dir` the current directory and replaces the process with
// `program`, started without arguments under its own file name. Returns
// only by failing: 76 for a folder that cannot be entered, 53 for a missing
// program, 75 for one that may not be run.
[[noreturn]] void start_in(const std::filesystem::path& dir, const std::filesystem::path& program);

}  // namespace vela::process
