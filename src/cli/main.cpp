#include <sys/resource.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/vela.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // An import holds every brand's model file it checked models against
  // open until it stores them: as many as the system allows.
  struct rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  return vela::cli::run_vela(args, std::cout, std::cerr, std::cin, ::isatty(STDERR_FILENO));
}
