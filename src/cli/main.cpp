#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/vela.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return vela::cli::run_vela(args, std::cout, std::cerr, std::cin, ::isatty(STDERR_FILENO));
}
