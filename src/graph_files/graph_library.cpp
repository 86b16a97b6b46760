// Menu entries 1 and 3: listing and deleting graphs.
#include "graph_files/graph_list.h"
#include "console/line_editor.h"
#include "console/screen_frame.h"
#include "console/screen_parts.h"
#include "graph_files/graph_screens.h"

namespace vela::graph_files {

void list_graphs(Session& s) {
  if (std::optional<GraphList> list = open_graph_screen(s, "List Graphs")) show_graph_list(s, *list);
}

void delete_graph(Session& s) {
  for (;;) {
    std::optional<GraphList> list = open_graph_screen(s, "Delete a Graph");
    if (!list) return;
    std::optional<long> n = pick_graph(s, *list);
    if (!n) return;
    const std::string& name = list->names[static_cast<std::size_t>(*n - 1)];
    blank_rows(s, 3, 19, 1, 23);
    s.screen().write_at(4, 1, "Do you really want to delete graph: " + name + "? (Y/N)");
    Answer a = ask_yes_no(s, 4, 57, 2, false);
    if (a == Answer::escape) return;
    if (a == Answer::no) continue;
    s.screen().write_at(6, 1, "Deleting graph " + name + "...");
    s.platform().files().remove(list->file_name(*n));
    draw_help_line_at(s, HelpLine::continue_key, 21);
    if (wait_enter_escape(s)) return;
  }
}

}  // namespace vela::graph_files
