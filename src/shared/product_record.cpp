#include "shared/product_record.h"

#include "shared/configuration.h"

namespace vela {

ProductRecord read_product_record(Platform& platform) {
  require_file(platform, product_file);
  RecordFile file(platform.files(), product_file, product_record_length);
  std::string record = file.read(1);
  return {record.substr(0, serial_width), record.substr(serial_width, version_width)};
}

}  // namespace vela
