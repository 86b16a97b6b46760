#pragma once
// The two searches of the driver database: by parameter ranges (choice 10)
// and by enclosure volume and cut-off (choice 11).
#include "shared/driver_disk/driver_disk.h"
#include "shared/session.h"

namespace vela::driver_files {

// Choice 10: select fields, give their ranges, list the matching models on
// the screen or the printer, and offer to save the result as the search list.
// The note fields are named by the note descriptions.
void search_by_parameter(Session& s, const driver_disk::NoteDescriptions& notes);

// Choice 11: give box volume, cut-off, alignment and variance, list the
// models whose Fs, Qts and Vas fit, and offer to save the result.
void search_by_enclosure(Session& s);

}  // namespace vela::driver_files
