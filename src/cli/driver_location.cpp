#include "cli/driver_location.h"

#include <filesystem>

namespace vela::cli {

namespace dd = driver_disk;

std::string location_of(const ParsedOptions& o) {
  const std::string& dir = o.require("location");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) file_failure("location " + dir + ": no such folder");
  return dir;
}

void require_disk(Disk& d) {
  if (!d.files.exists(dd::brand_file))
    file_failure(d.where + ": no driver data disk here (" + std::string(dd::brand_file) +
                 " is missing; vela drivers init makes one)");
}

}  // namespace vela::cli
