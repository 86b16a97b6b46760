#include "platform/program_main.h"
#include "utilities/utilities.h"

int main() { return vela::run_on_terminal("VELA-5", vela::utilities::run); }
