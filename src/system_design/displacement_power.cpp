// The displacement-limited power of the sealed and the vented box.
#include <cmath>
#include <limits>

#include "shared/checked_real.h"
#include "system_design/acoustics.h"
#include "system_design/levels.h"
#include "system_design/vented_coefficients.h"

namespace vela {
namespace {

const Single pi = 3.14159f;

constexpr float unbounded = std::numeric_limits<float>::infinity();

// (fx qx) (vd 10^-6)^2 / vx * 441234.71: the displacement squared in single
// precision, the product, the quotient by the single-precision volume vx and
// the constant in double precision, the result back in single precision.
//
// Where the cone does not move at all (vx is 0, as at the tuning frequency of
// a lossless vented box) or the power lies beyond the single range, no power
// reaches the displacement limit: the allowed power is unbounded, an infinity
// that the plot clips to Pe like any power above it.
float displacement_power(Single fx, Single qx, float vd, Single vx) {
  const Single squared = power(Single(vd) * 0.000001f, Single(2.0f));
  if (vx == Single(0.0f)) return unbounded;
  const Double p = widen(fx) * widen(qx) * widen(squared) / widen(vx) * Double(441234.71);
  if (std::fabs(p.value()) > std::numeric_limits<float>::max()) return unbounded;
  return narrow(p).value();
}

// The allowed power divided by the boost filter's power gain at f; an
// unbounded power stays unbounded.
float filtered(float p, const BoostFilter& filter, float f) {
  if (std::isinf(p)) return p;
  return (Single(p) / boost_filter_gain(filter, f, GainForm::power)).value();
}

}  // namespace

SealedPowerDesign sealed_power_design(const SealedDesign& last, float qes, float vd) {
  const Single vbe = last.vbe, vas = last.box.vas;
  const Single qec = sqrt(vas / vbe + 1.0f) * qes;
  const Single v_prime = vbe / (vbe / 1000.0f + vas / 1000.0f) * vas * 0.000001f;
  return {last, qes, vd, qec.value(), v_prime.value()};
}

float sealed_power(const SealedPowerDesign& d, int i) { return sealed_power_at(d, frequency_table().at(i)); }

float sealed_power_at(const SealedPowerDesign& d, float f) {
  const Single x = Single(f) / d.response.fc;
  const Single r =
      Single(1.0f) / (power(x, Single(4.0f)) + Single(d.response.m) * power(x, Single(2.0f)) + 1.0f);
  const float p = displacement_power(d.response.fc, d.qec, d.vd, Single(d.v_prime) * r);
  return filtered(p, d.response.box.filter, f);
}

GridValues sealed_powers(const SealedPowerDesign& d) { return over_grid(d, &sealed_power); }

VentedPowerDesign vented_power_design(const VentedBox& box, float qes, float vd) {
  const Single fs = box.fs, fb = box.fb;
  const Single t = Single(0.5f) / (sqrt(fb / fs) * fs * pi);
  const VentedCoefficients k = vented_coefficients(box, qes);
  const Single h = fb / fs;
  const Single u = Single(1.0f) / h;
  const Single v = Single(1.0f) / (sqrt(h) * box.ql);
  const Single u4 = power(u, Single(2.0f));
  const Single u2 = power(v, Single(2.0f)) - Single(2.0f) * u;
  return {box, qes, vd, t.value(), k.a, k.b, k.c, u4.value(), u2.value()};
}

float vented_power(const VentedPowerDesign& d, int i) { return vented_power_at(d, frequency_table().at(i)); }

float vented_power_at(const VentedPowerDesign& d, float f) {
  const Single omega = Single(f) * pi * 2.0f;
  const Single w = omega * d.t;
  const Single n = power(w, Single(4.0f)) * d.u4 + power(w, Single(2.0f)) * d.u2 + 1.0f;
  const VentedCoefficients k{0, 0, 0, 0, 0, d.a, d.b, d.c};
  const Single r = n / vented_denominator(k, w);
  const float p = displacement_power(Single(d.box.fs), d.qes, d.vd, Single(d.box.vas) * r / 1000.0f);
  return filtered(p, d.box.filter, f);
}

GridValues vented_powers(const VentedPowerDesign& d) { return over_grid(d, &vented_power); }

}  // namespace vela
