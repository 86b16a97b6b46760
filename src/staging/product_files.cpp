// VELA-DA2 (product identification) and VELA-DA5 (news text).
#include "platform/file_system.h"

namespace vela::staging {

void write_product_files(FileSystem&) {}

}  // namespace vela::staging
