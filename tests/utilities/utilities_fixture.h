#pragma once
// VELA-5 run headless on a program directory with the sample configuration.
#include <string>

#include "support/program_run.h"
#include "utilities/utilities.h"

namespace vela::test {

class UtilitiesTest : public ProgramRun<utilities::run> {
 protected:
  // The text of a field at column 52, trailing blanks removed.
  std::string field(int row) const {
    std::string t = p.text(row, 52, 29);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
};

}  // namespace vela::test
