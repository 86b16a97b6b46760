#pragma once
// The graph list on a screen: shown page by page, or picked from by number.
#include <optional>
#include <string>

#include "console/session.h"
#include "graph_files/graph_search.h"

namespace vela::graph_files {

// Clears the screen, draws the entry's frame and searches the graph data
// location. With no graphs it shows "NO GRAPHS IN FILE", waits and gives
// nothing.
std::optional<GraphList> open_graph_screen(Session& s, std::string_view area);

// The list from row 3, 17 names a page, with the continue line after each.
void show_graph_list(Session& s, const GraphList& list);
// The list with the number question after each page: the number chosen, or
// nothing for Escape.
std::optional<long> pick_graph(Session& s, const GraphList& list);

}  // namespace vela::graph_files
