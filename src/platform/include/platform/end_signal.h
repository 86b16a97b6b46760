#pragma once
// The end signals (SIGTERM, SIGHUP) of a program that ends on them at its
// next safe point rather than inside the handler: the handler notes the
// signal, and every wait of the platform layer (the terminal's, a lock's)
// looks at it and ends the program through the ender its owner set.
#include <csignal>

namespace vela::end_signal {

// From a signal handler: notes the signal.
void note(int sig) noexcept;
// The signal noted, or 0.
int pending() noexcept;
// The program's way to end on a signal: restore what must be restored and
// leave. Without one, check() leaves with status 128 + the signal.
using Ender = void (*)(int sig);
void set_ender(Ender ender) noexcept;
// Ends the program at once when an end signal was noted.
void check();

}  // namespace vela::end_signal
