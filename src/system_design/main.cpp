#include "platform/program_main.h"
#include "system_design/design.h"

int main() { return vela::run_on_terminal("VELA-3", vela::system_design::run_system_design); }
