// The clock offset VELA.CLK: whatever it holds, the date stays within the
// suite's years and both texts keep their forms.
#include <cctype>

#include "fuzz_support.h"
#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  fuzz::put_file(clock_offset_name, fuzz::bytes_of(data, size));
  Clock clock(fuzz::platform().files(), [] { return std::time_t{1766448000}; });  // a day of 2025
  std::string date = clock.date_text(), time = clock.time_text();
  FUZZ_CHECK(date.size() == 10 && date[2] == '-' && date[5] == '-');
  FUZZ_CHECK(time.size() == 8 && time[2] == ':' && time[5] == ':');
  int year = std::stoi(date.substr(6));
  FUZZ_CHECK(year >= 1980 && year <= 2099);
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u}) FUZZ_CHECK(std::isdigit(static_cast<unsigned char>(date[i])));
  return 0;
}
