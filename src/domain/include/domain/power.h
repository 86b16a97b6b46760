#pragma once
// The power operator of the calculators' formulas, as the system's
// arithmetic forms it: exp(exponent * ln base), each step in single
// precision. Whole exponents go the same way, so Qts^2 is not Qts * Qts to
// the last bit, and the shown results depend on it where a value lies at a
// half-way point of the two-place rounding (0.35^2 * 100 * 4.1 shows 50.23).
// The bases of the formulas are all positive.
#include <cmath>

namespace vela {

inline float power(float base, float exponent) {
  const float log_base = std::log(base);
  const float product = exponent * log_base;
  return std::exp(product);
}

}  // namespace vela
