#pragma once
// A program directory with the configuration and a main menu to hand over
// to, and the headless platform VELA-5 runs on.
#include <string>

#include "support/program_dir.h"
#include "utilities/utilities.h"

namespace vela::test {

class UtilitiesTest {
 protected:
  UtilitiesTest() {
    dir.write_configuration(sample_configuration());
    dir.add_program("VELA-2");
  }
  RunEnd run() { return run_headless(p, utilities::run); }
  // The text of a field at column 52, trailing blanks removed.
  std::string field(int row) const {
    std::string t = p.text(row, 52, 29);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  ProgramDir dir;
  HeadlessPlatform p{dir.path()};
};

}  // namespace vela::test
