#pragma once
// The kinds the graph screens and graph files are told apart by. The system
// type and the scale are the domain's (domain/design_parameters.h), the
// graph mode a design value (design.h).
#include "system_design/design.h"

namespace vela::system_design {

// The kind of a saved graph file.
enum class GraphKind { response, displacement };

}  // namespace vela::system_design
