#pragma once
// The counts of an open directory or model file, as every reader of the disk
// takes them: the stored count bounded by the records the file holds, and 7
// "Out of memory" when those records would exceed counted_bytes_limit.
#include "platform/file_system.h"

namespace vela::driver_disk {

long stored_brand_count(const RecordFile& directory);
long stored_model_count(const RecordFile& model_file);

}  // namespace vela::driver_disk
