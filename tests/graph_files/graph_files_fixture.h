#pragma once
// A program directory with a graph data disk in GRAPHS\ for VELA-7 runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/graph_disk.h"
#include "graph_files/graph_files.h"
#include "graph_files/graph_search.h"
#include "platform/keys.h"
#include "support/program_dir.h"

namespace vela::test {

class GraphFilesTest : public ::testing::Test {
 protected:
  GraphFilesTest() {
    Configuration c = sample_configuration();
    c.graph_data_location = "GRAPHS\\";
    dir.write_configuration(c);
    dir.add_program("VELA-2");
    dir.make_folder("GRAPHS");
    dir.write("GRAPHS/VELA.CRL", marker_record());
  }

  static std::string marker_record() {
    std::string r(graph_marker_label);
    r.resize(75, ' ');
    return r;
  }

  void set_location(std::string_view location) {
    Configuration c = sample_configuration();
    c.graph_data_location = std::string(location);
    dir.write_configuration(c);
  }

  // VELA-7 run afresh with these keys typed; the platform stays for reading.
  HeadlessPlatform& run(std::string_view keys) {
    p = std::make_unique<HeadlessPlatform>(dir.path());
    p->type(keys);
    end = run_headless(*p, graph_files::run);
    return *p;
  }

  // Graph files G1.GVR to Gn.GVR (the content does not matter to the list).
  void add_graphs(int n) {
    for (int k = 1; k <= n; ++k) dir.write("GRAPHS/G" + std::to_string(k) + ".GVR", "graph");
  }

  // The names a search finds, in the folder's own order.
  std::vector<std::string> found() const {
    return graph_files::find_graph_files(fs, "GRAPHS\\").names;
  }

  std::string row(int r) const { return p->row_trimmed(r); }
  std::string text(int r, int col, int length) const { return p->text(r, col, length); }
  // The code line of an error screen without its centring.
  std::string error_text() const {
    std::string line = p->row_trimmed(9);
    return line.substr(std::min(line.size(), line.find_first_not_of(' ')));
  }

  ProgramDir dir;
  FileSystem fs{dir.path()};
  std::unique_ptr<HeadlessPlatform> p;
  RunEnd end;
};

// A list line: the number after a blank in columns 2 to 4, the name from
// column 5.
inline std::string list_line(long k, std::string_view name) {
  std::string number = " " + std::to_string(k);
  number.resize(4, ' ');
  return number + std::string(name);
}

}  // namespace vela::test
