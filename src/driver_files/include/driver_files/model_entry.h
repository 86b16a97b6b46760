#pragma once
// The entry sequence of the model form: the 17 numeric fields with their
// unit letters, the calculated reference efficiency and EBP, the comments.
#include <optional>
#include <string_view>

#include "console/session.h"
#include "domain/driver_disk.h"

namespace vela::driver_files {

// Runs the sequence on `record`; false when ESCAPE abandoned it (the record
// may then hold partial entries and must not be written).
bool model_entry(Session& s, driver_disk::ModelRecord& record);

}  // namespace vela::driver_files
