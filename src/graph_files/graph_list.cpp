#include "graph_files/graph_list.h"

#include "console/line_editor.h"
#include "console/numbered_list.h"
#include "console/screen_frame.h"
#include "graph_files/graph_screens.h"

namespace vela::graph_files {

namespace {

constexpr ListLayout graph_list_layout{
    .page_size = 17,
    .first_row = 3,
    .last_row = 19,
    .area_width = 23,
    .name_column = 5,
    .long_number_wraps = false,
    .prompt_row = 21,
    .number_prompt = "Enter DATA number or press ENTER to continue",
    .number_column = 47,
    .prompt_width = 66,
    .page_end_line = HelpLine::continue_key,
    .page_end_width = 66,
};

}  // namespace

std::optional<GraphList> open_graph_screen(Session& s, std::string_view area) {
  draw_screen(s, FrameVariant::menu, area, menu_escape_text);
  GraphList list = find_graph_files(s.platform().files(), s.config().graph_data_location);
  if (!list.empty()) return list;
  s.screen().write_at(4, 1, "NO GRAPHS IN FILE");
  draw_help_line_at(s, HelpLine::continue_key, 21);
  wait_enter_escape(s);
  return std::nullopt;
}

void show_graph_list(Session& s, const GraphList& list) {
  numbered_list(s, held_entries(list.names), graph_list_layout, ListMode::list_only);
}

std::optional<long> pick_graph(Session& s, const GraphList& list) {
  return numbered_list(s, held_entries(list.names), graph_list_layout, ListMode::select);
}

}  // namespace vela::graph_files
