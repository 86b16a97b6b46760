#pragma once
// Files named by host paths, as a command line names them, rather than by a
// data location and a DOS name. The same rules hold as for data files: only
// a regular file standing at its name is read or replaced (a symbolic link,
// a folder, a pipe or a device fails with 75), nothing waits on a file, and
// a file is replaced whole through a temporary file and a rename.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vela::path_files {

// The whole file: 53 when it is missing, 7 when it is longer than `limit`.
std::string read(const std::filesystem::path& path, std::size_t limit);

// Puts `bytes` in place of the file (or creates it): written to a temporary
// file beside it, flushed to the disk and renamed over it. On any failure
// the old file stays as it was and the temporary file is removed.
void replace(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vela::path_files
