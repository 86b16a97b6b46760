#pragma once
// What VELA-6 holds between its screens, and the pieces every screen of the
// program shares: its escape text, the driver data disk of the current
// configuration, the note descriptions read at start-up.
#include <string_view>

#include "shared/driver_disk/driver_disk.h"
#include "shared/session.h"

namespace vela::driver_files {

// Where Escape leads from every screen of the program, and the error
// screen's escape text.
inline constexpr std::string_view menu_escape_text = "Driver File Maintenance Menu";

// The four note descriptions, trailing blanks removed; empty until VELA-DA1
// has been read.
driver_disk::NoteDescriptions& note_descriptions();

// The driver data disk at the (trimmed) driver data location of the session.
driver_disk::DriverDisk data_disk(Session& s);

}  // namespace vela::driver_files
