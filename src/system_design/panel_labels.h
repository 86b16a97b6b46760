#pragma once
// Fixed texts of the graph panels, written at their (row, column).
#include <span>
#include <string_view>

namespace vela {
class Session;
}

namespace vela::system_design {

struct PanelLabel {
  int row;
  int col;
  std::string_view text;
};

void write_labels(Session& s, std::span<const PanelLabel> labels);

}  // namespace vela::system_design
