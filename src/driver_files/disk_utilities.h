#pragma once
// Choices 12 to 14: a new driver data disk, the note descriptions, the free
// space of the driver data disk.
#include <string>
#include <string_view>

#include "shared/driver_disk/driver_disk.h"
#include "shared/session.h"

namespace vela::driver_files {

void make_data_disk(Session& s);
// Shows the note descriptions and stores the changed ones in `notes` and
// VELA-DA1.
void specify_note_descriptions(Session& s, driver_disk::NoteDescriptions& notes);
void read_free_space(Session& s);

}  // namespace vela::driver_files
