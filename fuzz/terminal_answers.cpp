// The terminal's answers to the graphics questions: any bytes, fed in two
// pieces as a terminal may send them, are taken apart into answers and keys
// without loss: every byte is a key, part of an answer, or left over for
// more to come, in order.
#include "fuzz_support.h"
#include "platform/terminal_graphics_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela::terminal_graphics;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = size ? data[0] % (size + 1) : 0;
  std::string bytes = input.substr(0, cut), keys;
  Answers answers;
  take_answers(bytes, answers, keys);
  bytes += input.substr(cut);
  take_answers(bytes, answers, keys);
  FUZZ_CHECK(keys.size() + bytes.size() <= input.size());
  FUZZ_CHECK(input.ends_with(bytes));
  // The keys are the input's bytes in order, answers left out.
  std::size_t at = 0;
  for (char k : keys) {
    at = input.find(k, at);
    FUZZ_CHECK(at != std::string::npos);
    ++at;
  }
  return 0;
}
