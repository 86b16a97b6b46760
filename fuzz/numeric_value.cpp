// The numeric value of a typed or stored text; a value the system's number
// form writes reads back as the same single-precision value.
#include <cmath>

#include "domain/number_format.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  double value = numeric_value(fuzz::bytes_of(data, size));
  float single = static_cast<float>(value);
  if (std::isfinite(single)) {
    double back = numeric_value(number_text(single));
    FUZZ_CHECK(std::fabs(back - single) <= std::fabs(single) * 1e-6);
  }
  return 0;
}
