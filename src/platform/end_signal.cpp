#include "platform/end_signal.h"

#include <cstdlib>

namespace vela::end_signal {
namespace {
volatile std::sig_atomic_t noted = 0;
Ender chosen_ender = nullptr;
}  // namespace

void note(int sig) noexcept { noted = sig; }

int pending() noexcept { return noted; }

void set_ender(Ender ender) noexcept { chosen_ender = ender; }

void check() {
  const int sig = noted;
  if (!sig) return;
  if (chosen_ender) chosen_ender(sig);
  std::_Exit(128 + sig);
}

}  // namespace vela::end_signal
