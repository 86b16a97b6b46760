/*
 * Turns the colour numbers in the session's configuration into screen colours. Each call sets the
 * pair for later writes, so reverse or blinking stays in force until normal is called.
 */
#include "console/session.h"

namespace vela {

void Session::normal() { screen().set_color(config_.foreground_color, config_.background_color); }

void Session::reverse() {
  const TextColors c = reverse_colors();
  screen().set_color(c.fg, c.bg);
}

// A bright foreground loses its brightness as a background: 14 & 7 = 6.
TextColors Session::reverse_colors() const {
  // The foreground becomes the background; only its low three bits can be
  // shown there, as on the PC.
  return {config_.background_color, config_.foreground_color & 7};
}

void Session::blinking() {
  screen().set_color(config_.foreground_color + blink_attribute, config_.background_color);
}

void load_configuration(Session& session, bool trim_locations) {
  session.config() = read_configuration(session.platform(), trim_locations);
  apply_colors(session);
}

void apply_colors(Session& session) {
  session.normal();
  session.screen().set_border(session.config().border_color);
}

void apply_neutral_colors(Session& session) {
  // Changes the configuration in memory, not just the screen, because every later normal() reads
  // the pair from there.
  session.config().foreground_color = neutral_foreground;
  session.config().background_color = neutral_background;
  session.config().border_color = neutral_border;
  apply_colors(session);
}

}  // namespace vela
