#pragma once
// vela drivers export --format wdr: one .wdr file per model of a disk.
#include <filesystem>
#include <string>
#include <string_view>

#include "cli/context.h"
#include "cli/wdr.h"
#include "domain/driver_disk.h"

namespace vela::cli {

// "0007 BRAND - MODEL.wdr" in UTF-8: the model's place in the disk's order
// (directory order of brands, then record order), `digits` wide, so that
// the files taken in name order give back the disk; then the names, with
// characters that a file name cannot hold, or that other systems refuse
// (/ \ : * ? " < > |, control codes), as "_".
std::string wdr_file_name(long place, int digits, std::string_view stored_brand, std::string_view stored_model);

// Writes the files into `folder` (made when missing) all at once at the end.
// A brand whose model file cannot be read is reported and left out; the
// status is then 1. Returns the status.
int export_wdr(const Context& c, driver_disk::DriverDisk& disk, const WdrNotes& notes,
               const std::filesystem::path& folder);

}  // namespace vela::cli
