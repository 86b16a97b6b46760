// VELA-DA1 (note descriptions) and the sample driver data disk in DRIVERS.
#include "platform/file_system.h"

namespace vela::staging {

void write_driver_disk_files(FileSystem&) {}

}  // namespace vela::staging
