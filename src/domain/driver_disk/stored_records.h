#pragma once
// Readers of the stored headers shared by the files of the driver disk.
#include <string>

#include "domain/driver_disk.h"
#include "platform/file_system.h"

namespace vela::driver_disk::detail {

// The directory header of an open BRAND.DAT, its count bounded by the file.
DirectoryHeader parse_header(const RecordFile& file);
// A brand entry from its 32 stored bytes.
BrandEntry parse_entry(const std::string& record);
// The count of an open model file, bounded by the records it holds.
long count_of(const RecordFile& file);

}  // namespace vela::driver_disk::detail
