#include "staging/supplied_files.h"

namespace vela::staging {

// Each area that ships files adds its writer here.
std::vector<SuppliedFileWriter> supplied_file_writers() { return {}; }

}  // namespace vela::staging
