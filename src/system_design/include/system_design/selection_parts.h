#pragma once
// What the driver selections and the criteria window share.
#include <string_view>

#include "console/session.h"
#include "domain/driver_disk.h"

namespace vela::system_design {

// The driver data disk at the session's driver data location.
driver_disk::DriverDisk driver_data_disk(Session& s);

// "Enter DATA number or press ENTER to continue." on the prompt line.
void write_number_prompt(Session& s);

}  // namespace vela::system_design
