// The sealed box against the second-order high-pass it is: corner, Q,
// phase, group delay, cut-offs, impedance peak, excursion and the maximum
// output, each from its closed form.
#include <gtest/gtest.h>

#include "domain/analysis/summary.h"
#include "model_fixture.h"

namespace vela::test {
namespace {

Design sealed(double vb) {
  Design d = driver_design(BoxType::sealed);
  d.box.vb = vb;
  return d;
}

TEST(Sealed, DriverConstantsFollowFromTheParameters) {
  const Design d = sealed(50);
  const Model m(d);
  const Mechanics k = mechanics(d);
  EXPECT_NEAR(*m.driver().cms / k.cms, 1, 1e-12);
  EXPECT_NEAR(*m.driver().mms / k.mms, 1, 1e-12);
  EXPECT_NEAR(*m.driver().rms / k.rms, 1, 1e-12);
  EXPECT_NEAR(*m.driver().bl / k.bl, 1, 1e-12);
  EXPECT_NEAR(m.driver().qts, 0.4, 1e-12);
  // The passband level, and the level the response tends to far above Fc.
  EXPECT_NEAR(*m.passband_spl(), passband_db(d, 2.83), 1e-9);
  EXPECT_NEAR(level_above_passband(m, 20000), 0, 1e-4);
}

// Fc = Fs sqrt(1 + Vas / Vb), Qtc = Qts sqrt(1 + Vas / Vb): at Fc the level is
// Qtc above the passband, the phase +90 degrees, the group delay 2 Qtc / wc
// and the impedance at its peak Re (1 + Qms / Qes).
TEST(Sealed, CornerAndQFollowTheComplianceRatio) {
  for (double vb : {20.0, 50.0, 100.0, 400.0}) {
    const Model m(sealed(vb));
    const double s = std::sqrt(1 + 100 / vb), fc = 30 * s, qtc = 0.4 * s;
    SCOPED_TRACE(vb);
    EXPECT_NEAR(level_above_passband(m, fc), 20 * std::log10(qtc), 1e-6);
    EXPECT_NEAR(value(m, Quantity::phase, fc), 90, 1e-6);
    EXPECT_NEAR(value(m, Quantity::group_delay, fc), 2 * qtc / (2 * pi * fc) * 1000, 1e-6);
    // Elsewhere: |H| = x^2 / sqrt((1 - x^2)^2 + x^2 / Q^2).
    for (double x : {0.3, 0.7, 1.5, 4.0}) {
      const double h = x * x / std::sqrt(std::pow(1 - x * x, 2) + x * x / (qtc * qtc));
      EXPECT_NEAR(level_above_passband(m, x * fc), 20 * std::log10(h), 1e-6) << x;
    }
    const auto figures = analysis::summary(m, 10, 1000);
    auto figure = [&](const std::string& name) {
      for (const auto& f : figures)
        if (f.name == name) return f.value;
      return std::optional<double>();
    };
    EXPECT_NEAR(*figure("impedance_peak_1_hz"), fc, fc * 1e-6);
    EXPECT_NEAR(*figure("impedance_peak_1_ohm"), 6 * (1 + 3.6 / 0.45), 1e-6);
    EXPECT_FALSE(figure("impedance_peak_2_hz"));
    EXPECT_FALSE(figure("fb_hz"));
    EXPECT_FALSE(figure("max_port_velocity_ms"));
  }
}

// A box that makes Qtc = 1/sqrt(2): |H|^2 = x^4 / (1 + x^4), so the level is
// db below the passband at x = (r / (1 - r))^(1/4), r = 10^(-db / 10).
TEST(Sealed, CutOffsOfAButterworthBox) {
  const double alpha = std::pow(std::sqrt(0.5) / 0.4, 2) - 1;
  const Model m(sealed(100 / alpha));
  const double fc = 30 * std::sqrt(1 + alpha);
  for (double db : {3.0, 6.0, 10.0}) {
    const double r = std::pow(10, -db / 10);
    EXPECT_NEAR(*analysis::cut_off(m, db), fc * std::pow(r / (1 - r), 0.25), 1e-6) << db;
  }
}

// Far below resonance the cone stands where the force Bl V / Re meets the
// stiffness of the suspension and the box air, Sd^2 rho c^2 / Vb; with
// room to spare the power into Re reaches Pe first.
TEST(Sealed, ExcursionAndMaximumOutput) {
  const Design d = sealed(50);
  const Model m(d);
  const Mechanics k = mechanics(d);
  const double stiffness = 1 / k.cms + 0.05 * 0.05 * rho * c * c / 0.050;
  const double still = std::sqrt(2.0) * 2.83 * k.bl / (6 * stiffness) * 1000;
  EXPECT_NEAR(value(m, Quantity::excursion, 0.3) / still, 1, 1e-4);
  // Xmax 5 mm there: the voltage that reaches it, as power into Re.
  const double volts = 2.83 * 5 / still;
  EXPECT_NEAR(value(m, Quantity::max_power, 0.3) / (volts * volts / 6), 1, 1e-4);
  EXPECT_NEAR(value(m, Quantity::max_spl, 0.3) - value(m, Quantity::spl, 0.3), 20 * std::log10(volts / 2.83), 1e-3);
  // At 500 Hz the cone barely moves: Pe limits.
  EXPECT_DOUBLE_EQ(value(m, Quantity::max_power, 500), 100);
  EXPECT_NEAR(value(m, Quantity::max_spl, 500) - value(m, Quantity::spl, 500), 10 * std::log10(100 / (2.83 * 2.83 / 6)),
              1e-9);
}

// --watts drives the voltage that puts the power into Re; Le adds j w Le to
// the impedance and changes nothing else.
TEST(Sealed, DriveAndInductance) {
  Design d = sealed(50);
  d.drive.watts = 1;
  const Model by_power(d);
  EXPECT_NEAR(by_power.volts(), std::sqrt(6.0), 1e-12);
  EXPECT_NEAR(*by_power.passband_spl(), passband_db(d, std::sqrt(6.0)), 1e-9);

  Design plain = sealed(50), with_le = sealed(50);
  with_le.driver.le = 1.5;
  const Model a(plain), b(with_le);
  for (double f : {20.0, 52.0, 300.0, 5000.0}) {
    EXPECT_EQ(a.row(f)[1], b.row(f)[1]) << f;  // SPL
    EXPECT_NEAR(std::abs(b.impedance(f) - a.impedance(f) - Cx(0, 2 * pi * f * 1.5e-3)), 0, 1e-9) << f;
  }
}

}  // namespace
}  // namespace vela::test
