#include "graph_files/graph_files.h"

#include "graph_files/graph_screens.h"
#include "shared/error_screen.h"
#include "shared/menu.h"

namespace vela::graph_files {
namespace {

constexpr MenuEntry entries[] = {
    {4, 17, "1. List Graphs", list_graphs},
    {6, 17, "2. View a Graph", view_graph},
    {8, 17, "3. Delete a Graph", delete_graph},
    {10, 17, "4. Make A New Graph Data Disk", make_graph_data_disk},
    {12, 17, "5. Read Free Disk Space", read_free_space},
    {14, 17, "6. RETURN to MAIN MENU", nullptr},
};

constexpr ProgramMenu menu{"Graph File Maintenance", HelpLine::erase_b, HelpLine::correct_b, entries};

constexpr ErrorScreenSettings error_settings{
    "File Maintenance Menu", "Press ENTER or ESCAPE key to return to FILE MAINTENANCE MENU"};

}  // namespace

void run(Platform& platform) { run_menu_program(platform, error_settings, menu); }

}  // namespace vela::graph_files
