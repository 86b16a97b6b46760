#pragma once
// The one-key editors of the date and time screens.
#include "console/session.h"

namespace vela::startup {

// Milliseconds between two flips of the blinking digit position: "_" first,
// then the digit.
inline constexpr int digit_blink_ms = 270;

struct DigitResult {
  char digit;  // the typed digit, or the digit as it was
  bool left = false;
  bool right = false;
  bool escape = false;
  bool f1 = false;
};

// Edits the digit at the cursor: a typed digit or Enter confirms, cursor
// left and right, Escape and F1 leave it unchanged with their flag set.
// Other keys are ignored.
DigitResult edit_digit(Session& s, char digit);

struct YesNoKey {
  bool yes = false;
  bool no = false;
  bool escape = false;
  bool f1 = false;
};

// Waits for Y, N, Escape or F1 without discarding waiting keys; N erases
// the question at (15, 30); other keys sound the bell.
YesNoKey ask_yes_no_key(Session& s);

}  // namespace vela::startup
