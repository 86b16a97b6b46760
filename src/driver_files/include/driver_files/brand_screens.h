#pragma once
// Choices 1 to 4: list, add, rename and delete brands.
#include "console/session.h"

namespace vela::driver_files {

void list_brands(Session& s);
void add_brand(Session& s);
void change_brand(Session& s);
void delete_brand(Session& s);

}  // namespace vela::driver_files
