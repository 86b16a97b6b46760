// VELA-DA4, the design record: no driver yet, every value 0.
#include "platform/file_system.h"
#include "domain/design_record.h"

namespace vela::staging {

// The design program rewrites the record at every run, so staging again
// keeps the driver it holds.
void write_design_file(FileSystem& files) {
  if (files.exists(design_file)) return;
  files.write_all(design_file, encode_design_record(DesignRecord{}));
}

}  // namespace vela::staging
