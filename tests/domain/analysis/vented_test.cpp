// The vented box: impedance peaks, excursion and port air speed at Fb, the
// port's length, and agreement with the design program's vented response.
#include <gtest/gtest.h>

#include "domain/acoustics.h"
#include "domain/analysis/summary.h"
#include "model_fixture.h"

namespace vela::test {
namespace {

// Vb 50 L tuned to 30 Hz by one port of 100 mm, lossless unless told.
Design vented(double ql = 0) {
  Design d = driver_design(BoxType::vented);
  d.box.vb = 50;
  d.box.port.fb = 30;
  d.box.port.diameter = 100;
  if (ql) d.box.ql = ql;
  return d;
}

std::optional<double> figure(const std::vector<analysis::Figure>& figures, const std::string& name) {
  for (const auto& f : figures)
    if (f.name == name) return f.value;
  return std::nullopt;
}

// Lossless, the reactance of cone and box vanishes where
// u^2 - u (wb^2 + (1 + alpha) ws^2) + ws^2 wb^2 = 0 (u = w^2): with Fs = Fb =
// 30 Hz and alpha = 2, at f^2 = 1800 -+ sqrt(1800^2 - 900^2): 15.53 and 57.96
// Hz, one on each side of Fb. Qms 3.6 moves the peaks of |Z| a little.
TEST(Vented, ImpedancePeaksStraddleTheTuning) {
  const Model m(vented());
  const auto figures = analysis::summary(m, 10, 1000);
  const double root = std::sqrt(1800.0 * 1800 - 900.0 * 900);
  const double low = std::sqrt(1800 - root), high = std::sqrt(1800 + root);
  ASSERT_TRUE(figure(figures, "impedance_peak_2_hz"));
  EXPECT_FALSE(figure(figures, "impedance_peak_3_hz"));
  EXPECT_NEAR(*figure(figures, "impedance_peak_1_hz"), low, low * 0.01);
  EXPECT_NEAR(*figure(figures, "impedance_peak_2_hz"), high, high * 0.01);
  // Between them, at Fb, the box takes no flow from the cone: the impedance
  // is Re, its minimum.
  EXPECT_NEAR(*figure(figures, "impedance_min_hz"), 30, 0.01);
  EXPECT_NEAR(*figure(figures, "impedance_min_ohm"), 6, 1e-6);
  EXPECT_DOUBLE_EQ(*figure(figures, "fb_hz"), 30);
}

// At Fb the box with its port is a parallel resonance: the cone stands
// still, the port takes the whole source pressure eg Bl / (Sd Re) across
// its mass Map = 1 / (wb^2 Cab), and its air moves at
// sqrt(2) eg Bl wb Cab / (Sd Re Sp). Far below Fb the port empties the box
// and only the suspension holds the cone.
TEST(Vented, ExcursionAndPortVelocityAtTheTuning) {
  const Design d = vented();
  const Model m(d);
  const Mechanics k = mechanics(d);
  const double wb = 2 * pi * 30, cab = 0.050 / (rho * c * c), sp = pi * 0.05 * 0.05;
  EXPECT_LT(value(m, Quantity::excursion, 30), 1e-9);
  EXPECT_GT(value(m, Quantity::excursion, 27), 0.01);
  EXPECT_GT(value(m, Quantity::excursion, 33), 0.01);
  const double pg = 2.83 * k.bl / (0.05 * 6);
  EXPECT_NEAR(value(m, Quantity::port_velocity, 30), std::sqrt(2.0) * pg * wb * cab / sp, 1e-9);
  const double still = std::sqrt(2.0) * 2.83 * k.bl * k.cms / 6 * 1000;
  EXPECT_NEAR(value(m, Quantity::excursion, 0.3) / still, 1, 1e-3);

  // With leakage the minimum stays at Fb.
  const Model lossy(vented(7));
  double lowest = 1e9, at = 0;
  for (double f = 20; f < 45; f *= 1.001) {
    const double x = value(lossy, Quantity::excursion, f);
    if (x < lowest) lowest = x, at = f;
  }
  EXPECT_NEAR(at, 30, 0.3);
}

// The port's length from Fb and its diameter: c^2 Sp / (wb^2 Vb), less the
// end correction of 0.732 diameters; that length tunes it back to Fb.
TEST(Vented, PortLengthAndTuningFromTheLength) {
  struct Case {
    double vb, fb, diameter;
    int count;
  };
  for (const Case& t : {Case{50, 30, 100, 1}, Case{20, 45, 50, 2}, Case{200, 20, 150, 3}}) {
    Design d = driver_design(BoxType::vented);
    d.box.vb = t.vb;
    d.box.port.fb = t.fb;
    d.box.port.diameter = t.diameter;
    d.box.port.count = t.count;
    const double sp = t.count * pi * std::pow(t.diameter / 2000, 2), wb = 2 * pi * t.fb;
    const double length = (c * c * sp / (wb * wb * t.vb / 1000) - 0.732 * t.diameter / 1000) * 100;
    const Model m(d);
    EXPECT_NEAR(*m.port_length(), length, 1e-9) << t.vb;
    d.box.port.fb.reset();
    d.box.port.length = length;
    EXPECT_NEAR(*Model(d).fb(), t.fb, 1e-9) << t.vb;
  }
}

// Without losses the level relative to the passband is the design
// program's fourth-order vented response (with its largest QL) at each of
// its 135 frequencies.
TEST(Vented, LosslessLevelsEqualTheDesignProgramsResponse) {
  struct Case {
    double fs, qes, qms, vas, vb, fb;
  };
  for (const Case& t : {Case{30, 0.45, 3.6, 100, 50, 30}, Case{22, 0.3, 5, 180, 90, 28}, Case{45, 0.6, 2, 30, 40, 40}}) {
    Design d = driver_design(BoxType::vented);
    d.driver.fs = t.fs, d.driver.qes = t.qes, d.driver.qms = t.qms, d.driver.vas = t.vas;
    d.box.vb = t.vb, d.box.port.fb = t.fb;
    const Model m(d);
    const float qts = static_cast<float>(t.qes * t.qms / (t.qes + t.qms));
    const VentedDesign old = vented_design(
        {static_cast<float>(t.fs), qts, static_cast<float>(t.vas), static_cast<float>(t.vb), static_cast<float>(t.fb),
         100000, {}});
    for (float f : frequency_table())
      EXPECT_NEAR(level_above_passband(m, f), vented_level_at(old, f), 0.001) << t.fs << " at " << f;
  }
}

// The design program's QL is a fixed resistance, QL / (wb Cab), whose
// leaking air radiates; this model's leakage is Ql / (w Cab) at every
// frequency and only the cone and the port radiate. At Ql 7 the two differ
// by about 0.4 dB around the hump, and little at Fb.
TEST(Vented, LeakageConventionsDifferAroundTheHump) {
  const Model m(vented(7));
  const VentedDesign old = vented_design({30, 0.4f, 100, 50, 30, 7, {}});
  EXPECT_LT(std::abs(level_above_passband(m, 30) - vented_level_at(old, 30)), 0.1);
  double largest = 0;
  for (float f : frequency_table())
    largest = std::max(largest, std::abs(level_above_passband(m, f) - vented_level_at(old, f)));
  EXPECT_GT(largest, 0.3);
  EXPECT_LT(largest, 0.5);
}

// The losses as today's tools define them: leakage Ql / (w Cab) and
// absorption Qa / (w Cab) in parallel with the box, the port's loss
// w Map / Qp in series with it; seen in the impedance, worked by hand.
TEST(Vented, LossesInTheImpedance) {
  struct Case {
    double ql, qa, qp;  // 0: none
  };
  for (const Case& t : {Case{7, 0, 0}, Case{0, 3, 0}, Case{0, 0, 20}, Case{10, 5, 50}}) {
    Design d = vented();
    if (t.ql) d.box.ql = t.ql;
    if (t.qa) d.box.qa = t.qa;
    if (t.qp) d.box.port.qp = t.qp;
    const Model m(d);
    const Mechanics k = mechanics(d);
    const double sd2 = 0.05 * 0.05, cab = 0.050 / (rho * c * c), wb = 2 * pi * 30, map = 1 / (wb * wb * cab);
    for (double f : {12.0, 30.0, 55.0, 200.0}) {
      const double w = 2 * pi * f;
      Cx box_admittance = Cx(0, w * cab) + 1.0 / Cx(t.qp ? w * map / t.qp : 0, w * map);
      if (t.ql) box_admittance += w * cab / t.ql;
      if (t.qa) box_admittance += w * cab / t.qa;
      const Cx mechanical = Cx(k.rms, w * k.mms - 1 / (w * k.cms)) / sd2 + 1.0 / box_admittance;
      const Cx z = 6.0 + k.bl * k.bl / sd2 / mechanical;
      EXPECT_NEAR(std::abs(m.impedance(f) - z), 0, 1e-9) << t.ql << " " << t.qa << " " << t.qp << " at " << f;
    }
  }
}

}  // namespace
}  // namespace vela::test
