#pragma once
// Choices 5 to 9: list, add, update, delete and page through the models of
// a brand.
#include "shared/session.h"

namespace vela::driver_files {

void list_models(Session& s);
void add_models(Session& s);
void update_model(Session& s);
void delete_model(Session& s);
void page_models(Session& s);

}  // namespace vela::driver_files
