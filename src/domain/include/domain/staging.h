#pragma once
// Writing a program directory: the programs and the files supplied with them.
#include <filesystem>

namespace vela::staging {

// Writes the supplied files into `program_dir`. Files the user changes
// through the programs (the configuration, the note descriptions, the
// driver data disk) are written only when missing, so staging again keeps
// the user's work; the read-only supplied files are always rewritten.
void write_supplied_files(const std::filesystem::path& program_dir);

// Copies every VELA-n program found in `bin_dir` into `program_dir`.
void copy_programs(const std::filesystem::path& bin_dir, const std::filesystem::path& program_dir);

// The folder holding the texts the staging writes from: data/ of the source
// tree, unless another folder was set (an installed copy of those texts).
std::filesystem::path data_dir();
void set_data_dir(std::filesystem::path dir);

}  // namespace vela::staging
