#include "platform/terminal_probe.h"

#include <curses.h>
#include <term.h>

namespace vela::terminal_probe {

bool can_address_cells() {
  const char* move = tigetstr("cup");
  return move != nullptr && move != reinterpret_cast<const char*>(-1);
}

}  // namespace vela::terminal_probe
