#pragma once
// The fixture every program's tests start from: a program directory with
// the sample configuration (14 on 1, "A:" and "B:") and a main menu to hand
// over to, the headless platform the program runs on, and runs of it.
#include <memory>
#include <string>
#include <string_view>

#include "support/program_dir.h"

namespace vela::test {

using ProgramFunction = void (*)(Platform&);

template <ProgramFunction Program>
class ProgramRun {
 protected:
  ProgramRun() {
    dir.write_configuration(sample_configuration());
    dir.add_program("VELA-2");
  }

  // The program on `p` with the keys typed so far.
  RunEnd run() { return run_headless(p, Program); }
  static RunEnd run(HeadlessPlatform& q) { return run_headless(q, Program); }
  // The sample configuration with other colours.
  void write_colors(int foreground, int background, int border) {
    Configuration c = sample_configuration();
    c.foreground_color = foreground;
    c.background_color = background;
    c.border_color = border;
    dir.write_configuration(c);
  }

  ProgramDir dir;
  HeadlessPlatform p{dir.path()};
};

}  // namespace vela::test
