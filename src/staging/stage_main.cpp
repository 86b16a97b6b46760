// vela-stage PROGRAM_DIR [BIN_DIR]: writes the supplied files of a program
// directory and copies the programs of BIN_DIR into it.
#include <filesystem>
#include <iostream>

#include "platform/error.h"
#include "domain/staging.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: vela-stage PROGRAM_DIR [BIN_DIR]\n";
    return 2;
  }
  try {
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    vela::staging::write_supplied_files(dir);
    if (argc == 3) vela::staging::copy_programs(argv[2], dir);
  } catch (const std::exception& e) {
    std::cerr << "vela-stage: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
