#pragma once
// A scan of the records of an open record file for a text field.
#include <string_view>

#include "platform/file_system.h"

namespace vela::driver_disk {

// The position (1 to n) among records first to first + n - 1 whose field
// at `offset` equals `wanted` byte for byte, skipping position `except`; 0
// when none does. Bytes the file does not hold read as blanks. Records are
// read a few hundred at a time.
long find_stored(const RecordFile& file, long first, long n, std::size_t offset, std::string_view wanted,
                 long except = 0);

}  // namespace vela::driver_disk
