#pragma once
// A driver and boxes for the curves model's tests, and the closed forms the
// model is checked against, worked from the textbook formulas with the air
// of 20 degrees C.
#include <cmath>
#include <complex>
#include <numbers>

#include "domain/analysis/model.h"

namespace vela::test {

using analysis::BoxType;
using analysis::Design;
using analysis::Model;
using analysis::Quantity;
using Cx = std::complex<double>;

inline constexpr double pi = std::numbers::pi;
inline constexpr double rho = 1.20095, c = 343.68, p0 = 20e-6;

// Fs 30 Hz, Qes .45, Qms 3.6 (Qts .4), Vas 100 L, Sd 0.05 m2, Re 6 ohms,
// Xmax 5 mm, Pe 100 W.
inline Design driver_design(BoxType type) {
  Design d;
  d.driver.fs = 30;
  d.driver.qes = 0.45;
  d.driver.qms = 3.6;
  d.driver.vas = 100;
  d.driver.sd = 0.05;
  d.driver.re = 6;
  d.driver.xmax = 5;
  d.driver.pe = 100;
  d.box.type = type;
  return d;
}

// The driver's mechanical values from its Thiele/Small parameters.
struct Mechanics {
  double cms, mms, rms, bl;
};
inline Mechanics mechanics(const Design& d) {
  const double sd = *d.driver.sd, ws = 2 * pi * *d.driver.fs;
  const double cms = *d.driver.vas / 1000 / (rho * c * c * sd * sd);
  const double mms = 1 / (ws * ws * cms);
  return {cms, mms, ws * mms / *d.driver.qms, std::sqrt(ws * mms * *d.driver.re / *d.driver.qes)};
}

// The level far above resonance: the cone's acceleration Bl e / (Re Mms)
// times Sd, radiated into half space at 1 m.
inline double passband_db(const Design& d, double volts) {
  const Mechanics m = mechanics(d);
  const double p = rho * *d.driver.sd * m.bl * volts / (*d.driver.re * m.mms) / (2 * pi);
  return 20 * std::log10(p / p0);
}

inline double level_above_passband(const Model& m, double hz) {
  return *analysis::at(m.row(hz), Quantity::spl) - *m.passband_spl();
}

inline double value(const Model& m, Quantity q, double hz) { return analysis::at(m.row(hz), q).value(); }

}  // namespace vela::test
