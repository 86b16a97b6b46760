// vela-manual PAGE SECTIONS OUT: the build's writer of the manual pages.
// PAGE is vela for vela(1) or a command for vela-COMMAND(1); the page is
// made from the tool's help texts, followed by the hand-written roff
// sections of the file SECTIONS, and written to OUT.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "build_version.h"
#include "cli/help_model.h"
#include "cli/manual_page.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vela-manual vela|COMMAND SECTIONS OUT\n";
    return 2;
  }
  std::string page = argv[1];
  std::ifstream sections_file(argv[2]);
  std::ostringstream sections;
  sections << sections_file.rdbuf();
  if (!sections_file) {
    std::cerr << "vela-manual: " << argv[2] << ": cannot be read\n";
    return 1;
  }
  try {
    std::string text = vela::cli::manual_page(vela::cli::help::read_tool(), page == "vela" ? "" : page,
                                              sections.str(), vela::suite_version);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::cerr << "vela-manual: " << argv[3] << ": cannot be written\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "vela-manual: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
