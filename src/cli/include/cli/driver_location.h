#pragma once
// A driver data disk named by a folder on the command line (--location).
#include <string>

#include "cli/command_line.h"
#include "domain/driver_disk.h"
#include "platform/file_system.h"

namespace vela::cli {

inline constexpr OptionSpec location_option{"location", "DIR", "the folder of the driver data disk"};

struct Disk {
  FileSystem files;
  driver_disk::DriverDisk disk;
  std::string where;
  explicit Disk(const std::string& dir) : files(dir), disk(files, ""), where(dir) {}
};

// The folder of --location, which must exist (a file failure otherwise).
std::string location_of(const ParsedOptions& o);
// A file failure unless the folder holds a brand directory.
void require_disk(Disk& d);

}  // namespace vela::cli
