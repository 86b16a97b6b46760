#pragma once
// Charts of curves over frequency: a logarithmic frequency axis with decade
// labels, a value axis with its unit, a grid and a title. Drawn with cairo
// as PNG or SVG files, and as the 640 x 200 graphics screen for the
// terminal, whose labels are text of the screen's character grid. A build
// without cairo has no charts: charts_built() says so and the drawing
// functions fail.
#include <string>
#include <vector>

#include "platform/graphics_screen.h"

namespace vela::cli {

struct Chart {
  std::string title;  // what the curve is: "SPL at 1 m"
  std::string unit;   // of the value axis: "dB"
  std::vector<double> hz;
  std::vector<double> values;  // NaN where the curve has no value
  enum class Scale {
    linear,
    logarithmic,
    level,  // linear, reaching 60 dB below the top at most
    angle,  // degrees, -180 to 180
  } scale = Scale::linear;
};

bool charts_built();

enum class ChartFile { png, svg };
// The charts on one picture, two side by side, with the design as heading.
std::string chart_file(const std::string& heading, const std::vector<Chart>& charts, ChartFile kind);
// One chart as the graphics screen: the heading on row 1, the value labels
// in columns 1 to 7, the frequency labels on row 24, `footer` on row 25.
GraphicsImage chart_screen(const std::string& heading, const Chart& chart, const std::string& footer);

}  // namespace vela::cli
