#pragma once
// The driver of a design taken from the driver data disk or from the search
// list, at the data-source question.
#include "system_design/design_flow.h"
#include "system_design/driver_selection.h"

namespace vela::system_design {

enum class DriverSource { data_disk, search_list };

SelectionEnd select_driver(Design& d, DriverSource source);

}  // namespace vela::system_design
