/*
 * Marks a disk as a graph disk by writing a labelled marker file, and recognises one by requiring
 * that file. Both build its name by plain joining, with no separator added.
 */
#include "domain/graph_disk.h"

#include <string>

namespace vela {

namespace {
std::string marker_name(std::string_view location) {
  return std::string(location) + std::string(graph_disk_marker);
}
}  // namespace

void require_graph_disk(const FileSystem& files, std::string_view location) {
  files.require_file(marker_name(location));
}

void write_graph_disk_marker(FileSystem& files, std::string_view location) {
  RecordFile marker(files, marker_name(location), graph_marker_record_length);
  marker.write(1, graph_marker_label);
}

}  // namespace vela
