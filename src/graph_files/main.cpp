#include "graph_files/graph_files.h"
#include "platform/program_main.h"

int main() { return vela::run_on_terminal("VELA-7", vela::graph_files::run); }
