#pragma once
// The pieces every screen of VELA-6 shares: its escape text and the driver
// data disk of the current configuration.
#include <string_view>

#include "shared/driver_disk/driver_disk.h"
#include "shared/session.h"

namespace vela::driver_files {

// Where Escape leads from every screen of the program, and the error
// screen's escape text.
inline constexpr std::string_view menu_escape_text = "Driver File Maintenance Menu";

// The driver data disk at the (trimmed) driver data location of the session.
driver_disk::DriverDisk data_disk(Session& s);

}  // namespace vela::driver_files
