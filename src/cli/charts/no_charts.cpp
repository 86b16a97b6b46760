// The charts of a build without cairo.
#include <stdexcept>

#include "cli/chart.h"

namespace vela::cli {

bool charts_built() { return false; }

std::string chart_file(const std::string&, const std::vector<Chart>&, ChartFile) {
  throw std::logic_error("charts are not built");
}

GraphicsImage chart_screen(const std::string&, const Chart&, const std::string&) {
  throw std::logic_error("charts are not built");
}

}  // namespace vela::cli
