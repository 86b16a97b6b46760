#include "crossover/crossover.h"
#include "platform/program_main.h"

int main() { return vela::run_on_terminal("VELA-4", vela::crossover::run); }
