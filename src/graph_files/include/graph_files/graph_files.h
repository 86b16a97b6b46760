#pragma once
// VELA-7, graph file maintenance: the list of saved graphs, viewing and
// deleting them, new graph data disks and their free space.
#include "platform/platform.h"

namespace vela::graph_files {

void run(Platform& platform);

}  // namespace vela::graph_files
