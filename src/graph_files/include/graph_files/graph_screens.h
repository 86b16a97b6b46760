#pragma once
// The five entries of the graph file maintenance menu.
#include <string_view>

#include "console/session.h"

namespace vela::graph_files {

// Where Escape leads from the entries' screens.
inline constexpr std::string_view menu_escape_text = "Graph File Maintenance Menu";

void list_graphs(Session& s);
void view_graph(Session& s);
void delete_graph(Session& s);
void make_graph_data_disk(Session& s);
void read_free_space(Session& s);

}  // namespace vela::graph_files
