#include "graph_files/graph_search.h"

#include <cctype>

#include "domain/graph_disk.h"
#include "platform/dos_names.h"

namespace vela::graph_files {

std::string search_pattern(std::string_view location) {
  std::string pattern(location);
  if (pattern.size() >= 2 && pattern[1] == ':')
    pattern[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
  return pattern + "*.g*";
}

std::string GraphList::file_name(long n) const { return folder + names.at(static_cast<std::size_t>(n - 1)); }

GraphList find_graph_files(const FileSystem& files, std::string_view location) {
  require_graph_disk(files, location);
  const std::string pattern = search_pattern(location);
  GraphList list;
  list.folder = dos::folder_part(pattern);
  list.names = files.find(list.folder, std::string_view(pattern).substr(list.folder.size()));
  if (list.names.size() > most_graphs) list.names.resize(most_graphs);
  return list;
}

}  // namespace vela::graph_files
