// A passive radiator box and a fourth-order bandpass box, each against one
// worked case.
#include <gtest/gtest.h>

#include "domain/analysis/summary.h"
#include "model_fixture.h"

namespace vela::test {
namespace {

// Vb 50 L with a radiator of 0.05 m2, 400 g, 0.3 mm/N and no losses.
Design radiator_box() {
  Design d = driver_design(BoxType::radiator);
  d.box.vb = 50;
  d.box.radiator.sd = 0.05;
  d.box.radiator.mmd = 300;
  d.box.radiator.madd = 100;
  d.box.radiator.cms = 0.3;
  d.box.radiator.xmax = 10;
  return d;
}

// Its acoustic mass and compliance: Map = 0.4 / Spr^2, Cap = 0.3e-3 Spr^2.
// On its own suspension it resonates at 1 / (2 pi sqrt(Map Cap)) = 14.53
// Hz: its branch shorts the box, it takes the cone's whole flow, nothing
// radiates and the cone moves as in free air. With the box air in series it
// is tuned to 1 / (2 pi sqrt(Map Cab Cap / (Cab + Cap))): there the cone
// stands still and the radiator carries the source pressure alone.
TEST(Radiator, NotchAndTuningOfAWorkedCase) {
  const Design d = radiator_box();
  const Model m(d);
  const Mechanics k = mechanics(d);
  const double s2 = 0.05 * 0.05, map = 0.4 / s2, cap = 0.3e-3 * s2, cab = 0.050 / (rho * c * c);
  const double fp = 1 / (2 * pi * std::sqrt(map * cap)), fb = 1 / (2 * pi * std::sqrt(map * cab * cap / (cab + cap)));
  EXPECT_NEAR(fp, 14.529, 0.001);
  EXPECT_NEAR(*m.radiator_resonance(), fp, 1e-9);
  EXPECT_NEAR(*m.fb(), fb, 1e-9);

  const double pg = 2.83 * k.bl / (0.05 * 6);
  const double wp = 2 * pi * fp, sd2 = 0.05 * 0.05;
  const Cx free_air = Cx(k.bl * k.bl / 6 + k.rms, wp * k.mms - 1 / (wp * k.cms)) / sd2;
  EXPECT_LT(m.spl(fp), m.spl(20) - 60);
  EXPECT_NEAR(value(m, Quantity::excursion, fp), std::sqrt(2.0) * std::abs(pg / free_air) / (wp * 0.05) * 1000, 1e-6);

  const double wb = 2 * pi * fb;
  EXPECT_LT(value(m, Quantity::excursion, fb), 1e-9);
  const double radiator = std::sqrt(2.0) * pg / std::abs(wb * map - 1 / (wb * cap)) / (wb * 0.05) * 1000;
  EXPECT_NEAR(value(m, Quantity::radiator_excursion, fb), radiator, 1e-6);
  // The radiator's Xmax limits where it moves most.
  EXPECT_NEAR(value(m, Quantity::max_power, fb), std::pow(2.83 * 10 / radiator, 2) / 6, 1e-6);
}

// Rear chamber Vb 20 L, front chamber Vf 15 L with a port tuning it to
// 60 Hz. Worked by hand, the port's flow is
//   U = pg s Cs / ((s Cs Rat + s^2 Mas Cs + 1)(1 + s^2 Map Caf) + s^2 Map Cs)
// with Cs the driver's and the rear chamber's compliances in series, Rat
// the driver's losses with its electrical damping and Map = 1 / (wf^2 Caf);
// at the front tuning the level is rho pg / (2 pi Map).
TEST(Bandpass, WorkedCase) {
  Design d = driver_design(BoxType::bandpass);
  d.box.vb = 20;
  d.box.vf = 15;
  d.box.port.fb = 60;
  const Model m(d);
  const Mechanics k = mechanics(d);
  const double sd2 = 0.05 * 0.05;
  const double cas = k.cms * sd2, mas = k.mms / sd2, rat = (k.bl * k.bl / 6 + k.rms) / sd2;
  const double cab = 0.020 / (rho * c * c), caf = 0.015 / (rho * c * c);
  const double cs = cas * cab / (cas + cab), wf = 2 * pi * 60, map = 1 / (wf * wf * caf);
  const double pg = 2.83 * k.bl / (0.05 * 6);
  for (double f : {15.0, 40.0, 60.0, 85.0, 150.0, 600.0}) {
    const Cx s(0, 2 * pi * f);
    const Cx u = pg * s * cs / ((s * cs * rat + s * s * mas * cs + 1.0) * (1.0 + s * s * map * caf) + s * s * map * cs);
    const double p = rho * std::abs(s * u) / (2 * pi);
    EXPECT_NEAR(value(m, Quantity::spl, f), 20 * std::log10(p / p0), 1e-9) << f;
  }
  EXPECT_NEAR(value(m, Quantity::spl, 60), 20 * std::log10(rho * pg / (2 * pi * map) / p0), 1e-9);
  EXPECT_FALSE(m.passband_spl());
  EXPECT_FALSE(analysis::cut_off(m, 3));
}

}  // namespace
}  // namespace vela::test
