// The frequency grid of the graphs, its screen columns, and how a computed
// value becomes a stored value and a pixel row.
#include "domain/checked_real.h"
#include "domain/acoustics.h"

namespace vela {
namespace {

// Entries step by a twentieth of an octave from 10 Hz, rounded to a tenth of a hertz: i = 1 gives
// 103.53 + 0.5, cut to 104, stored as 10.4.
GridValues build_frequency_table() {
  GridValues table{};
  for (int i = 0; i < grid_100_hz; ++i) {
    const Single octaves = Single(static_cast<float>(i)) / 20.0f;
    table[i] = (whole(power(Single(2.0f), octaves) * 100.0f + 0.5f) / 10.0f).value();
  }
  // Each later entry is ten times the one grid_100_hz places before it, so the table must be
  // filled in ascending order.
  for (int i = grid_100_hz; i < grid_points; ++i)
    table[i] = (Single(table[i - grid_100_hz]) * 10.0f).value();
  return table;
}

GridColumns build_x_table() {
  GridColumns columns{};
  const GridValues& f = frequency_table();
  for (int i = 0; i + 1 < grid_points; ++i) columns[i] = frequency_column(f[i]);
  // The last point is set by hand; the formula already reaches 640 at 1000 Hz.
  columns[grid_points - 1] = 639;
  return columns;
}

}  // namespace

// A decade spans 220 columns from column 200: 10 Hz gives 200 and 100 Hz gives 420.
int frequency_column(float hertz) {
  const Single decades = ln(Single(hertz) / 10.0f) / ln(Single(10.0f));
  return static_cast<int>(whole(decades * 220.0f + 200.0f).value());
}

const GridValues& frequency_table() {
  static const GridValues table = build_frequency_table();
  return table;
}

const GridColumns& x_table() {
  static const GridColumns columns = build_x_table();
  return columns;
}

GraphPoint response_point(float level, const DbScale& scale) {
  // The level is cut to hundredths before clamping, and the row comes from the clamped value.
  // Level 0, if within the scale, lands on row 60.
  Single kept = whole(Single(level) * 100.0f) / 100.0f;
  if (kept < Single(scale.lowest)) kept = scale.lowest;
  if (kept > Single(scale.highest)) kept = scale.highest;
  const Single row = whole(kept * Single(-scale.factor) * 100.0f + 60.5f);
  return {kept.value(), static_cast<int>(row.value())};
}

GraphPoint power_point(float watts, float pe) {
  Single w = watts;
  // The floor of 1 W is applied after the ceiling, so it wins when pe is below 1. Rows run from
  // 160 at 1 W to 20 at 1000 W.
  if (w > Single(pe)) w = pe;
  if (w < Single(1.0f)) w = 1.0f;
  Single decades = ln(w) / ln(Single(10.0f));
  const Single kept = whole(w * 100.0f) / 100.0f;
  if (decades < Single(0.0f)) decades = 0.0f;
  if (decades > Single(3.0f)) decades = 3.0f;
  const Single row = whole(decades * -46.66666f + 160.5f);
  return {kept.value(), static_cast<int>(row.value())};
}

}  // namespace vela
