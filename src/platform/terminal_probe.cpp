#include "platform/terminal_probe.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace vela::terminal_probe {

bool can_address_cells() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
  const char* move = tigetstr("cup");
  bool usable = move != nullptr && move != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return usable;
}

}  // namespace vela::terminal_probe
