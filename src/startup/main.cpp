#include "platform/program_main.h"
#include "startup/startup.h"

int main() { return vela::run_on_terminal("VELA-1", vela::startup::run); }
