// Menu entry 2: a saved graph on the graphics screen.
#include "graph_files/graph_list.h"
#include "console/line_editor.h"
#include "domain/configuration.h"
#include "domain/graph_image.h"
#include "graph_files/graph_screens.h"

namespace vela::graph_files {

void view_graph(Session& s) {
  Platform& platform = s.platform();
  s.config() = read_configuration(platform, true);
  for (;;) {
    platform.select_text_mode();
    apply_colors(s);
    std::optional<GraphList> list = open_graph_screen(s, "View Graphs");
    if (!list) return;
    std::optional<long> n = pick_graph(s, *list);
    if (!n) return;
    platform.select_graphics_mode();
    load_graph_image(platform.files(), list->file_name(*n), platform.graphics());
    s.screen().write_at(23, 22, "Press ENTER or ESCAPE to return to View Graphs Menu     ");
    wait_enter_escape(s);
  }
}

}  // namespace vela::graph_files
