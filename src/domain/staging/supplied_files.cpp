/*
 * Lists the writers in the order staging runs them; the functions are declared here by hand, so
 * each signature must match its definition.
 */
#include "supplied_files.h"

namespace vela::staging {

void write_product_files(FileSystem& program_dir);
void write_driver_disk_files(FileSystem& program_dir);
void write_design_file(FileSystem& program_dir);
void write_graph_disk_files(FileSystem& program_dir);

std::vector<SuppliedFileWriter> supplied_file_writers() {
  return {write_product_files, write_driver_disk_files, write_design_file, write_graph_disk_files};
}

}  // namespace vela::staging
