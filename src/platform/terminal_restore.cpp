#include "platform/terminal_restore.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>

namespace vela::terminal_restore {
namespace {

constexpr int fatal_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS};

// Everything the handler uses is prepared beforehand: it only writes these
// bytes and sets these modes.
volatile std::sig_atomic_t armed = 0;
char restore_bytes[512];
std::size_t restore_length = 0;
struct termios shell_modes;
bool have_shell_modes = false;
// A stack of its own, so that a stack overflow can still be handled.
alignas(16) char handler_stack[65536];

void on_fatal_signal(int sig) {
  if (armed) {
    armed = 0;
    ssize_t ignored = ::write(STDOUT_FILENO, restore_bytes, restore_length);
    (void)ignored;
    if (have_shell_modes) ::tcsetattr(STDIN_FILENO, TCSANOW, &shell_modes);
  }
  // The handler was reset to the default action on entry; the signal raised
  // again (or the fault met again) ends the program as it would have.
  ::raise(sig);
}

void append_capability(const char* name) {
  char* text = ::tigetstr(const_cast<char*>(name));
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
  std::size_t length = std::strlen(text);
  if (restore_length + length > sizeof restore_bytes) return;
  std::memcpy(restore_bytes + restore_length, text, length);
  restore_length += length;
}

}  // namespace

void install() {
  have_shell_modes = ::tcgetattr(STDIN_FILENO, &shell_modes) == 0;
  stack_t stack{};
  stack.ss_sp = handler_stack;
  stack.ss_size = sizeof handler_stack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction fatal{};
  fatal.sa_handler = on_fatal_signal;
  fatal.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&fatal.sa_mask);
  for (int sig : fatal_signals) ::sigaction(sig, &fatal, nullptr);
}

void arm() {
  restore_length = 0;
  // Normal attributes, the cursor shown, the keypad and the alternate
  // screen left, as curses does when it ends.
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) append_capability(name);
  armed = 1;
}

void disarm() { armed = 0; }

bool input_lost() {
  struct pollfd pfd{STDIN_FILENO, POLLIN, 0};
  int ready = ::poll(&pfd, 1, 0);
  if (ready < 0) return errno != EINTR && errno != EAGAIN;
  if (ready == 0) return false;
  if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  // Readable with nothing to read: the end of the input.
  int waiting = 0;
  return (pfd.revents & POLLIN) && ::ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
}

}  // namespace vela::terminal_restore
