#include "startup/digit_editor.h"

#include <cstdint>

#include "platform/keys.h"

namespace vela::startup {

DigitResult edit_digit(Session& s, char digit) {
  Screen& screen = s.screen();
  s.normal();
  s.platform().discard_keys();
  Platform& p = s.platform();
  // The rhythm starts once per digit position; keys that are not answers do
  // not restart it.
  const std::int64_t start = p.now_ms();
  for (;;) {
    const int row = screen.row(), col = screen.col();
    int k = key::none;
    while (k == key::none) {
      std::int64_t elapsed = p.now_ms() - start;
      bool mark = (elapsed / digit_blink_ms) % 2 == 0;
      screen.write_char(static_cast<std::uint8_t>(mark ? '_' : digit));
      screen.locate(row, col);
      k = p.poll_key(static_cast<int>(digit_blink_ms - elapsed % digit_blink_ms));
    }
    DigitResult r{digit};
    if (k >= '0' && k <= '9') {
      r.digit = static_cast<char>(k);
    } else if (k == key::left) {
      r.left = true;
    } else if (k == key::right) {
      r.right = true;
    } else if (k == key::escape) {
      r.escape = true;
    } else if (k == key::f1) {
      r.f1 = true;
    } else if (k != key::enter) {
      continue;
    }
    screen.write_char(static_cast<std::uint8_t>(r.digit));
    screen.locate(row, col);
    return r;
  }
}

YesNoKey ask_yes_no_key(Session& s) {
  for (;;) {
    int k = s.platform().poll_key();
    YesNoKey r;
    if (k == key::none) continue;
    if (k == key::escape) {
      r.escape = true;
    } else if (k == key::f1) {
      r.f1 = true;
    } else if (k == 'y' || k == 'Y') {
      r.yes = true;
    } else if (k == 'n' || k == 'N') {
      r.no = true;
      s.normal();
      s.screen().write_at(15, 30, std::string(23, ' '));
    } else {
      s.platform().bell();
      continue;
    }
    return r;
  }
}

}  // namespace vela::startup
