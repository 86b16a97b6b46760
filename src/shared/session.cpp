#include "shared/session.h"

namespace vela {

void Session::normal() { screen().set_color(config_.foreground_color, config_.background_color); }

void Session::reverse() {
  // The foreground becomes the background; only its low three bits can be
  // shown there, as on the PC.
  screen().set_color(config_.background_color, config_.foreground_color & 7);
}

void Session::blinking() {
  screen().set_color(config_.foreground_color + blink_attribute, config_.background_color);
}

}  // namespace vela
