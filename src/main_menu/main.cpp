#include "main_menu/main_menu.h"
#include "platform/program_main.h"

int main() { return vela::run_on_terminal("VELA-2", vela::main_menu::run); }
