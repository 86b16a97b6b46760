#pragma once
// The graph data disk marker VELA.CRL: a file of 75-byte records in the graph
// data location whose presence marks a graph data disk. Only record 1 is
// used; no program reads what it holds.
#include <string_view>

#include "platform/file_system.h"

namespace vela {

inline constexpr std::string_view graph_disk_marker = "VELA.CRL";
inline constexpr int graph_marker_record_length = 75;
inline constexpr std::string_view graph_marker_label = "VELACRAFT BY ORBELLE-GRAPH DATA DISK";

// Fails with 53 unless the location holds the marker.
void require_graph_disk(const FileSystem& files, std::string_view location);
// Writes the label, blank-filled, as record 1 of the marker; creates the file
// when missing (not its folder) and leaves the rest of the disk alone.
void write_graph_disk_marker(FileSystem& files, std::string_view location);

}  // namespace vela
