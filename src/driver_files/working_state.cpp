#include "driver_files/working_state.h"

namespace vela::driver_files {

driver_disk::DriverDisk data_disk(Session& s) {
  return driver_disk::DriverDisk(s.platform().files(), s.config().driver_data_location);
}

}  // namespace vela::driver_files
