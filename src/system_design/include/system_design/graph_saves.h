#pragma once
// Saving the graph screen to the graph data disk under a typed name, and
// putting the response graph aside in TEMP.GPH in the program directory
// while the displacement-limited graph is on the screen.
#include <string>
#include <string_view>

#include "system_design/graph_screen.h"

namespace vela::system_design {

inline constexpr std::string_view temporary_graph = "TEMP.GPH";

// ".GSR", ".GVR", ".GSD" or ".GVD".
std::string_view graph_extension(SystemType type, GraphKind kind);
// location + name + extension. A name that does not make a DOS name with the
// extension (a second full stop, a separator, a drive, too long) fails with
// 64, so that a typed name never leads outside the graph data location.
std::string graph_file_name(std::string_view location, std::string_view name, SystemType type,
                            GraphKind kind);

enum class SaveResult { saved, skipped, retry_name, escape };
// Tests for the marker in the graph data location, then writes the screen
// as a graph image file. A failure asks ".  Try Again? (Y/N) " after its
// message on row 23: Y gives retry_name, N skipped, Escape escape.
SaveResult save_named_graph(Session& s, std::string_view name, SystemType type, GraphKind kind);

// Writes "Saving Present Response Graph in TEMPORARY File...     " at
// (23, 22), hides the read-out and writes TEMP.GPH. A failure offers
// ".  Press ENTER to try again": Enter repeats all of it, Escape gives false.
bool save_temporary_graph(Session& s, GraphState& g);
// Clears the graphics screen and loads TEMP.GPH into it; a failure offers
// Enter to load again. False for Escape.
bool load_temporary_graph(Session& s);

}  // namespace vela::system_design
