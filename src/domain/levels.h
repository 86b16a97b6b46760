#pragma once
// Steps shared by the response and suggestion formulas.
#include "domain/acoustics.h"
#include "domain/checked_real.h"

namespace vela {

// A magnitude in decibels: 20 ln(v) / ln(10), in single precision.
inline Single decibels(Single v) { return Single(20.0f) * ln(v) / ln(Single(10.0f)); }

// INT(v * 10 + 0.5) / 10
inline Single to_tenths(Single v) { return whole(v * 10.0f + 0.5f) / 10.0f; }

// INT(v + 0.5)
inline Single to_whole(Single v) { return whole(v + 0.5f); }

// A per-index function over the whole grid.
template <class Design>
GridValues over_grid(const Design& d, float (*at_index)(const Design&, int)) {
  GridValues values{};
  for (int i = 0; i < grid_points; ++i) values[i] = at_index(d, i);
  return values;
}

}  // namespace vela
