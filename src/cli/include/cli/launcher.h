#pragma once
// The launcher of an installed suite: a program directory of the user's
// own, made on first use, from which the suite runs.
#include <filesystem>
#include <string>

namespace vela::cli {

// $XDG_DATA_HOME/vela, or ~/.local/share/vela when XDG_DATA_HOME is unset,
// empty or not an absolute path. Empty when neither variable helps.
std::filesystem::path user_program_dir(const char* xdg_data_home, const char* home);

// Where the nine programs are: the installed folder beside the tool (its
// relative place fixed when the tool is built), or the tool's own folder
// in a build tree.
std::filesystem::path programs_dir(const std::filesystem::path& tool);
// The installed copy of the texts the supplied files are written from, or
// empty in a build tree (the staging then uses the source tree's).
std::filesystem::path installed_data_dir(const std::filesystem::path& tool);

// Makes `dir` a program directory: the folder and its data folders, the
// supplied files (the user's own files, such as the configuration, the note
// descriptions and the driver data disk, only when missing; the read-only
// ones written afresh), and for each program a link to it in `programs`.
void prepare_program_dir(const std::filesystem::path& dir, const std::filesystem::path& programs);

}  // namespace vela::cli
