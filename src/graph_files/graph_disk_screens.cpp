// Menu entries 4 and 5: a new graph data disk and its free space.
#include "graph_files/graph_screens.h"
#include "console/data_disk_screens.h"
#include "console/line_editor.h"
#include "console/screen_frame.h"
#include "domain/graph_disk.h"

namespace vela::graph_files {

namespace {

constexpr CenteredLine warning_lines[] = {
    {6, "This Routine will not destroy any disk data"},
    {8, "Use this routine ONLY when making a new GRAPH FILE Diskette or a new"},
    {10, "(or additional) GRAPH FILE directory on your hard disk."},
    {12, "Do you wish to continue and make a New GRAPH FILE Disk? (Y/N) "},
};

constexpr CenteredLine insert_lines[] = {
    {6, "Insert a blank, formatted diskette in your Graph Data Disk Drive."},
    {8, "If using a Hard Disk, make certain the path/drive has been set"},
    {10, "using the Configure Routine. (access from MAIN MENU)"},
    {12, "Press ENTER to make directory."},
};

}  // namespace

void make_graph_data_disk(Session& s) {
  draw_screen(s, FrameVariant::menu, "Make a Graph Data Disk", menu_escape_text);
  if (!confirm_new_data_disk(s, {warning_lines, 72, insert_lines})) return;
  write_graph_disk_marker(s.platform().files(), s.config().graph_data_location);
  write_centered(s, 14, "GRAPH FILE DISK SUCCESSFULLY INITIALIZED");
  draw_help_line_at(s, HelpLine::continue_key, 21);
  wait_enter_escape(s);
}

void read_free_space(Session& s) {
  const FileSystem& files = s.platform().files();
  const std::string& location = s.config().graph_data_location;
  // The figure belongs to the file system that holds the graph data folder.
  show_free_space(s, {"File Maintenance Menu", "If using floppy disks for GRAPH data storage,",
                      "GRAPH DATA DISK DRIVE before continuing.", [&] {
                        require_graph_disk(files, location);
                        return location_free_bytes(files, location);
                      }});
}

}  // namespace vela::graph_files
