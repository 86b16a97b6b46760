#include "cli/chart_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vela::cli {

namespace {

std::string number_label(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::abs(v) < 1e-9 ? 0.0 : v);
  return text;
}

std::string frequency_label(double hz) {
  if (hz >= 1000) return number_label(hz / 1000) + "k";
  return number_label(hz);
}

// 1, 2 or 5 times a power of ten, the nearest at or above `raw`.
double nice_step(double raw) {
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw * (1 - 1e-9)) return m * power;
  return 10 * power;
}

// Ticks at 1 to 9 times the powers of ten from `low` to `high`; labelled at
// 1, and at 2 and 5 as well when `all_labels`.
std::vector<Tick> decade_ticks(double low, double high, bool all_labels, std::string (*label)(double)) {
  std::vector<Tick> ticks;
  for (int d = static_cast<int>(std::floor(std::log10(low))); d <= static_cast<int>(std::ceil(std::log10(high))); ++d)
    for (int m = 1; m <= 9; ++m) {
      const double v = m * std::pow(10, d);
      if (v < low * (1 - 1e-9) || v > high * (1 + 1e-9)) continue;
      const bool labelled = m == 1 || (all_labels && (m == 2 || m == 5));
      ticks.push_back({v, labelled ? label(v) : ""});
    }
  return ticks;
}

int decades_within(double low, double high) {
  int n = 0;
  for (int d = static_cast<int>(std::floor(std::log10(low))); d <= static_cast<int>(std::ceil(std::log10(high))); ++d) {
    const double v = std::pow(10, d);
    n += v >= low * (1 - 1e-9) && v <= high * (1 + 1e-9);
  }
  return n;
}

}  // namespace

double Axis::position(double v) const {
  if (logarithmic) return std::log(v / low) / std::log(high / low);
  return (v - low) / (high - low);
}

Axis frequency_axis(const std::vector<double>& hz) {
  Axis a;
  a.logarithmic = true;
  a.low = hz.empty() ? 10 : hz.front();
  a.high = hz.empty() ? 1000 : hz.back();
  if (!(a.high > a.low)) a.high = a.low * 10;
  a.ticks = decade_ticks(a.low, a.high, decades_within(a.low, a.high) < 2, frequency_label);
  return a;
}

Axis value_axis(const Chart& chart) {
  Axis a;
  if (chart.scale == Chart::Scale::angle) {
    a.low = -180, a.high = 180;
    for (int v = -180; v <= 180; v += 90) a.ticks.push_back({double(v), number_label(v)});
    return a;
  }
  const bool log = chart.scale == Chart::Scale::logarithmic;
  double low = INFINITY, high = -INFINITY;
  for (double v : chart.values) {
    if (!std::isfinite(v) || (log && v <= 0)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (!std::isfinite(low)) low = log ? 1 : 0, high = log ? 10 : 1;
  if (chart.scale == Chart::Scale::level) low = std::max(low, high - 60);
  if (log) {
    a.logarithmic = true;
    a.low = std::pow(10, std::floor(std::log10(low)));
    a.high = std::pow(10, std::ceil(std::log10(high)));
    if (a.high <= a.low) a.high = a.low * 10;
    a.ticks = decade_ticks(a.low, a.high, a.high / a.low <= 100, number_label);
    return a;
  }
  if (high - low < 1e-9 * std::max(1.0, std::abs(high))) {
    const double pad = std::max(1.0, std::abs(high) * 0.1);
    low -= pad, high += pad;
  }
  // A little room above, so that no curve runs along the top of the frame.
  high += (high - low) * 0.02;
  const double step = nice_step((high - low) / 6);
  a.low = std::floor(low / step + 1e-9) * step;
  a.high = std::ceil(high / step - 1e-9) * step;
  for (double v = a.low; v <= a.high + step * 1e-6; v += step) a.ticks.push_back({v, number_label(v)});
  return a;
}

}  // namespace vela::cli
