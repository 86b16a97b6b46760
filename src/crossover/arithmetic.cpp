#include "crossover/arithmetic.h"

#include <cmath>

#include "domain/number_format.h"
#include "platform/error.h"

namespace vela::crossover {

float divide(float a, float b) {
  require(b != 0, code::division_by_zero);
  float q = a / b;
  require(std::isfinite(q), code::overflow);
  return q;
}

float rounded(float x) { return static_cast<float>(round_places(x, 3)); }

}  // namespace vela::crossover
