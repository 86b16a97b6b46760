#pragma once
// The axes of a chart: their ends, and the ticks with their labels.
#include <string>
#include <vector>

#include "cli/chart.h"

namespace vela::cli {

struct Tick {
  double value;
  std::string label;  // empty for a tick without a label (a grid line only)
};

struct Axis {
  double low = 0, high = 1;
  bool logarithmic = false;
  std::vector<Tick> ticks;
  // Where a value lies from the low end (0) to the high end (1).
  double position(double v) const;
};

// From the first frequency to the last: a tick at each of 1 to 9 times a
// power of ten, labelled at the decades ("10", "100", "1k"), and at 2 and 5
// times them too when fewer than two decades lie on the axis.
Axis frequency_axis(const std::vector<double>& hz);
// The values' axis rounded out to steps of 1, 2 or 5 times a power of ten
// (decades on a logarithmic axis), each step labelled.
Axis value_axis(const Chart& chart);

}  // namespace vela::cli
