#pragma once
// The entry sequence of the model form: the 17 numeric fields with their
// unit letters, the calculated reference efficiency and EBP, the comments.
#include <optional>
#include <string_view>

#include "shared/driver_disk/driver_disk.h"
#include "shared/session.h"

namespace vela::driver_files {

// A value typed with a field's unit letter, converted and rounded as the
// field's table says; nothing when the field takes no letter or the text
// does not end with it.
std::optional<float> converted_value(driver_disk::Field f, std::string_view typed);

// Runs the sequence on `record`; false when ESCAPE abandoned it (the record
// may then hold partial entries and must not be written).
bool model_entry(Session& s, driver_disk::ModelRecord& record);

}  // namespace vela::driver_files
