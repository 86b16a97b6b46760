#include "driver_files/driver_files.h"
#include "platform/program_main.h"

int main() { return vela::run_on_terminal("VELA-6", vela::driver_files::run); }
