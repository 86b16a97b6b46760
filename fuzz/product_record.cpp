// The product identification VELA-DA2.
#include "domain/product_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  fuzz::put_file(product_file, fuzz::bytes_of(data, size));
  try {
    ProductRecord r = read_product_record(fuzz::platform());
    FUZZ_CHECK(r.serial.size() == serial_width);
    FUZZ_CHECK(r.version.size() == version_width);
    FUZZ_CHECK(size < product_record_length ||
               r.serial + r.version == std::string(fuzz::bytes_of(data, product_record_length)));
  } catch (const Error&) {
  }
  return 0;
}
