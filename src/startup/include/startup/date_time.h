#pragma once
// The date and the time screens of the start-up program.
#include "console/session.h"

namespace vela::startup {

// Takes the date digit by digit and sets it on the suite's clock. Escape
// clears the screen and ends the system.
void enter_date(Session& s);
// Takes the time and sets it; false when Escape asks for the date again.
bool enter_time(Session& s);

}  // namespace vela::startup
