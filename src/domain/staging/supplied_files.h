#pragma once
// The writers of the supplied files, one per program area that ships files.
#include <functional>
#include <vector>

#include "platform/file_system.h"

namespace vela::staging {

using SuppliedFileWriter = std::function<void(FileSystem& program_dir)>;

std::vector<SuppliedFileWriter> supplied_file_writers();

}  // namespace vela::staging
