// The configuration record VELA-DA3 as every program reads it.
#include "domain/configuration.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  fuzz::put_file(configuration_file, fuzz::bytes_of(data, size));
  try {
    Configuration c = read_configuration(fuzz::platform(), false);
    FUZZ_CHECK(c.foreground_color >= 0 && c.foreground_color <= 15);
    FUZZ_CHECK(c.background_color >= 0 && c.background_color <= 7);
    FUZZ_CHECK(c.border_color >= 0 && c.border_color <= 15);
    FUZZ_CHECK(c.foreground_color != c.background_color);  // never unreadable
    // What is read is written back the same way and reads back the same.
    FUZZ_CHECK(decode_configuration(encode_configuration(c)) == c);
    Configuration trimmed = read_configuration(fuzz::platform(), true);
    FUZZ_CHECK(trimmed.driver_data_location == trim_location(c.driver_data_location));
  } catch (const Error&) {
  }
  return 0;
}
