// The system's number form of any double: its shape, and its value read
// back within the seven digits it keeps.
#include <cmath>
#include <cstring>

#include "domain/number_format.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  if (size < sizeof(double)) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  std::string text = number_text(value);
  FUZZ_CHECK(!text.empty() && text.size() <= 16);
  FUZZ_CHECK(printed_number(value) == text + " ");
  if (!std::isfinite(static_cast<float>(value))) return 0;
  FUZZ_CHECK(text[0] == (std::signbit(static_cast<float>(value)) && static_cast<float>(value) != 0 ? '-' : ' '));
  FUZZ_CHECK(text.back() != '.' && text.find(" 0.") == std::string::npos);
  float single = static_cast<float>(value);
  double back = numeric_value(text);
  FUZZ_CHECK(std::fabs(back - single) <= std::fabs(single) * 1e-6);
  return 0;
}
