#include "graph_files/graph_files.h"

#include "graph_files/graph_screens.h"
#include "shared/error_screen.h"
#include "shared/menu.h"

namespace vela::graph_files {
namespace {

constexpr MenuEntry entries[] = {
    {4, "1. List Graphs"},
    {6, "2. View a Graph"},
    {8, "3. Delete a Graph"},
    {10, "4. Make A New Graph Data Disk"},
    {12, "5. Read Free Disk Space"},
    {14, "6. RETURN to MAIN MENU"},
};
constexpr MenuScreen screens[] = {list_graphs, view_graph, delete_graph, make_graph_data_disk, read_free_space};

constexpr Menu menu{"Graph File Maintenance", "Main Menu", HelpLine::erase_b, HelpLine::correct_b, entries};

constexpr ErrorScreenSettings error_settings{
    "File Maintenance Menu", "Press ENTER or ESCAPE key to return to FILE MAINTENANCE MENU"};

}  // namespace

void run(Platform& platform) { run_menu_program(platform, {menu, error_settings}, screens); }

}  // namespace vela::graph_files
