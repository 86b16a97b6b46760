#include "system_design/driver_source.h"

namespace vela::system_design {

// The lists of the driver data disk and the search list are not part of the
// program yet: the question is asked again and the driver is typed.
SelectionEnd select_driver(Design&, DriverSource) { return SelectionEnd::not_chosen; }

}  // namespace vela::system_design
