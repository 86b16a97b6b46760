#pragma once
// Giving the terminal back however a program ends: the fatal signals
// (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS) restore the terminal's
// modes, the cursor and the normal screen with async-signal-safe writes and
// then end the program with the same signal, so that its exit status and
// core dump stay true; and a terminal that went away is noticed.
namespace vela::terminal_restore {

// Records the terminal's modes as the shell left them and installs the
// handlers of the fatal signals; call before curses changes the terminal.
void install();
// Prepares what gives the terminal back, once curses has taken it over.
void arm();
// The terminal was given back the ordinary way; the handlers only end the
// program from now on.
void disarm();

// Whether standard input has ended: the terminal hung up, failed or is
// closed, so that no key can come any more.
bool input_lost();

}  // namespace vela::terminal_restore
