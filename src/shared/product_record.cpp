#include "shared/product_record.h"

#include "shared/configuration.h"

namespace vela {

ProductRecord read_product_record(Platform& platform) {
  const std::string record = read_first_record(platform, product_file, product_record_length);
  return {record.substr(0, serial_width), record.substr(serial_width, version_width)};
}

}  // namespace vela
