#pragma once
// The graphs of the graph data location, found by a directory search for
// every name whose extension begins with G, in either case.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vela::graph_files {

inline constexpr std::size_t most_graphs = 111;

// The location followed by "*.g*", its drive letter in upper case.
std::string search_pattern(std::string_view location);

// The names a search found, in the order the folder returned them, and the
// folder they were found in. A graph is only ever reached through its entry
// here, so viewing and deleting touch nothing but files the search found.
struct GraphList {
  std::string folder;  // the pattern's drive and folder part, as a DOS prefix
  std::vector<std::string> names;

  bool empty() const { return names.empty(); }
  // The DOS name of graph n (1 up).
  std::string file_name(long n) const;
};

// Tests for the marker (53 when missing), then searches; at most 111 names.
// A search that fails ends the list with the names found so far.
GraphList find_graph_files(const FileSystem& files, std::string_view location);

}  // namespace vela::graph_files
