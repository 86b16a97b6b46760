#pragma once
// Choices 12 to 14: a new driver data disk, the note descriptions, the free
// space of the driver data disk.
#include <string>
#include <string_view>

#include "shared/session.h"

namespace vela::driver_files {

void make_data_disk(Session& s);
void specify_note_descriptions(Session& s);
void read_free_space(Session& s);

}  // namespace vela::driver_files
