#include "platform/program_main.h"
#include "quit/quit.h"

int main() { return vela::run_on_terminal("VELA-9", vela::quit::run); }
