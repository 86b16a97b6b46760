// Microsoft Binary Format singles both ways: any four bytes give a value
// that is written and read back as itself, and any single the format holds
// is stored exactly.
#include <cmath>
#include <cstring>

#include "domain/driver_disk.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela::driver_disk;
  if (size < 4) return 0;
  std::string_view bytes = vela::fuzz::bytes_of(data, 4);
  float stored = mbf_value(bytes);
  FUZZ_CHECK(std::isfinite(stored));
  FUZZ_CHECK(mbf_value(mbf_bytes(stored)) == stored);
  // From 2^-126 up a single holds every bit of a stored value, so it is
  // written back as it was (the two smallest exponents lose bits in a single).
  if (static_cast<unsigned char>(bytes[3]) >= 3) FUZZ_CHECK(mbf_bytes(stored) == bytes);
  float single;
  std::memcpy(&single, data, sizeof single);
  std::string written = mbf_bytes(single);
  FUZZ_CHECK(written.size() == 4);
  if (std::isnan(single)) FUZZ_CHECK(mbf_value(written) == 0);
  else if (mbf_holds(single)) FUZZ_CHECK(mbf_value(written) == single);
  return 0;
}
