// The vented box response and the alignment suggestions of a vented design.
#include "domain/checked_real.h"
#include "domain/acoustics.h"
#include "levels.h"
#include "vented_coefficients.h"

namespace vela {

// Fb 27 with fs 26 gives h 1.038, and Vas 95 with Vb 110 gives alpha 0.864. The fs, fb, vb, ql and
// q all end up in divisors, so none may be 0.
VentedCoefficients vented_coefficients(const VentedBox& box, float q) {
  const Single h = Single(box.fb) / box.fs;
  const Single alpha = Single(box.vas) / box.vb;
  const Single qd = q, ql = box.ql;
  const Single root_h = sqrt(h);
  const Single a1 = (h * qd + ql) / (root_h * qd * ql);
  const Single a2 = (h + (alpha + power(h, Single(2.0f)) + 1.0f) * qd * ql) / (h * qd * ql);
  const Single a3 = (h * ql + qd) / (root_h * qd * ql);
  const Single two = 2.0f;
  // These three come from squaring the magnitude of the fourth-order polynomial with coefficients
  // a1, a2 and a3. The lone + 2 in b is the cross term of x^4 and the constant 1.
  const Single a = power(a1, two) - two * a2;
  const Single b = power(a2, two) - two * a1 * a3 + two;
  const Single c = power(a3, two) - two * a2;
  return {h.value(), alpha.value(), a1.value(), a2.value(), a3.value(), a.value(), b.value(), c.value()};
}

Single vented_denominator(const VentedCoefficients& k, Single x) {
  return power(x, Single(8.0f)) + Single(k.a) * power(x, Single(6.0f)) + Single(k.b) * power(x, Single(4.0f)) +
         Single(k.c) * power(x, Single(2.0f)) + 1.0f;
}

// Frequencies are scaled by the geometric mean of fs and fb, the same scaling the root of h brings
// into a1 and a3; 26 and 27 give 26.5.
VentedDesign vented_design(const VentedBox& box) {
  const VentedCoefficients k = vented_coefficients(box, box.qts);
  const Single f0 = sqrt(Single(box.fs) * box.fb);
  return {box, k.h, k.alpha, k.a1, k.a2, k.a3, k.a, k.b, k.c, f0.value()};
}

float vented_level(const VentedDesign& d, int i) { return vented_level_at(d, frequency_table().at(i)); }

// The quotient is a power ratio, so its root is the amplitude that decibels expects. Far above f0
// it nears 1, which leaves only the boost gain. The frequency must be above 0.
float vented_level_at(const VentedDesign& d, float f) {
  const Single x = Single(f) / d.f0;
  const VentedCoefficients k{d.h, d.alpha, d.a1, d.a2, d.a3, d.a, d.b, d.c};
  const Single g = sqrt(power(x, Single(8.0f)) / vented_denominator(k, x));
  const Single gain = boost_filter_gain(d.box.filter, f, GainForm::amplitude);
  return decibels(g * gain).value();
}

GridValues vented_levels(const VentedDesign& d) { return over_grid(d, &vented_level); }

// Qts 0.35 and Vas 95 give 59.45, returned as 59.
float vb4_suggestion(float qts, float vas) {
  return to_whole(Single(20.0f) * power(Single(qts), Single(3.3f)) * vas).value();
}

float vb6_suggestion(float qts, float vas) {
  return to_whole(Single(4.1f) * power(Single(qts), Single(2.0f)) * vas).value();
}

// Vas 95, Vb 110 and fs 26 give 0.956 * 26 = 24.8, returned as 25.
float fb4_suggestion(float fs, float vas, float vb) {
  return to_whole(power(Single(vas) / vb, Single(0.31f)) * fs).value();
}

// fs 26 and Qts 0.35 give 22.3, returned as 22.
float fb6_suggestion(float fs, float qts) { return to_whole(Single(0.3f) * fs / qts).value(); }

}  // namespace vela
