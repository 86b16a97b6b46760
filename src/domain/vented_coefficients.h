#pragma once
// The coefficients of the vented box's fourth-order high-pass, shared by the
// response (with Qts) and the displacement-limited power (with Qes).
#include "domain/acoustics.h"
#include "domain/checked_real.h"

namespace vela {

struct VentedCoefficients {
  float h;      // fb / fs
  float alpha;  // vas / vb
  float a1, a2, a3;
  float a, b, c;
};
// From the box with q written for the driver's Q.
VentedCoefficients vented_coefficients(const VentedBox& box, float q);
// x^8 + A x^6 + B x^4 + C x^2 + 1
Single vented_denominator(const VentedCoefficients& k, Single x);

}  // namespace vela
