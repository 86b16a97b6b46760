#pragma once
// Choices 5 to 9: list, add, update, delete and page through the models of
// a brand.
#include "shared/driver_disk/driver_disk.h"
#include "shared/session.h"

namespace vela::driver_files {

// The model form shows the note descriptions as its note labels.
void list_models(Session& s);
void add_models(Session& s, const driver_disk::NoteDescriptions& notes);
void update_model(Session& s, const driver_disk::NoteDescriptions& notes);
void delete_model(Session& s);
void page_models(Session& s, const driver_disk::NoteDescriptions& notes);

}  // namespace vela::driver_files
