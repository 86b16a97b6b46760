// The acoustics against worked designs: one driver (Fs 30 Hz, Qts .4,
// Vas 100 L, Qes .45, Vd 200 ccm) in a 50 L box, sealed empty and filled,
// and vented at 30 Hz with QL 7.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/program_dir.h"
#include "system_design/acoustics.h"

namespace vela {
namespace {

using test::error_code_of;

const SealedBox empty_box{30, 0.4f, 100, 50, 1, 10, {}};
const SealedBox filled_box{30, 0.4f, 100, 50, 1.2f, 5, {}};
const VentedBox vented_box{30, 0.4f, 100, 50, 30, 7, {}};


TEST(FrequencyGrid, FrequenciesAndColumns) {
  struct Point {
    int i;
    float hz;
    int x;
  };
  for (const Point p : {Point{0, 10, 200}, {1, 10.4f, 203}, {2, 10.7f, 206}, {3, 11.1f, 209}, {4, 11.5f, 213},
                        {65, 95.1f, 415}, {66, 98.5f, 418}, {67, 100, 420}, {68, 104, 423}, {133, 985, 638},
                        {134, 1000, 639}}) {
    EXPECT_FLOAT_EQ(frequency_table()[p.i], p.hz) << p.i;
    EXPECT_EQ(x_table()[p.i], p.x) << p.i;
  }
}

TEST(FrequencyGrid, UpperDecadeIsTenTimesTheLowerAndBothRise) {
  const GridValues& f = frequency_table();
  const GridColumns& x = x_table();
  for (int i = 0; i < grid_100_hz; ++i) {
    EXPECT_EQ(f[i + grid_100_hz], f[i] * 10) << i;
    // a tenth of a hertz below 100 Hz
    EXPECT_NEAR(f[i] * 10, std::round(f[i] * 10), 1e-4) << i;
  }
  for (int i = 1; i < grid_points; ++i) {
    EXPECT_GT(f[i], f[i - 1]) << i;
    EXPECT_GE(x[i], x[i - 1]) << i;
    EXPECT_LE(x[i], 639);
  }
}

TEST(GraphPoints, LevelsAreTruncatedClippedAndPlaced) {
  struct Case {
    const DbScale& scale;
    float level;
    float stored;
    int y;
  };
  const Case cases[] = {
      {db14_scale, 4.5f, 4, 20},         {db14_scale, -12, -10, 160},   {db14_scale, -3.769f, -3.77f, 98},
      {db14_scale, 0, 0, 60},            {db35_scale, 10, 10, 20},      {db35_scale, -30, -25, 160},
      {db70_scale, 20.5f, 20, 20},       {db70_scale, -50, -50, 160},   {db70_scale, -3.01f, -3.01f, 66},
  };
  for (const Case& c : cases) {
    const GraphPoint p = response_point(c.level, c.scale);
    EXPECT_FLOAT_EQ(p.stored, c.stored) << c.scale.factor << " " << c.level;
    EXPECT_EQ(p.y, c.y) << c.scale.factor << " " << c.level;
  }
}

TEST(GraphPoints, PowerIsClippedToOneWattAndPe) {
  struct Case {
    float watts, pe, stored;
    int y;
  };
  for (const Case c : {Case{627, 100, 100, 67}, {0.4f, 100, 1, 160}, {1000, 1000, 1000, 20}, {23.128f, 100, 23.12f, 96},
                       {50, 1, 1, 160}, {5, 1000, 5, 127}}) {
    const GraphPoint p = power_point(c.watts, c.pe);
    EXPECT_FLOAT_EQ(p.stored, c.stored) << c.watts;
    EXPECT_EQ(p.y, c.y) << c.watts;
  }
}

TEST(BoostFilter, WithoutFilterTheGainIsExactlyOne) {
  const BoostFilter none = boost_filter(0, 0.7071f);
  for (float f : {10.0f, 52.8f, 1000.0f}) {
    EXPECT_EQ(boost_filter_gain(none, f, GainForm::amplitude), 1.0f);
    EXPECT_EQ(boost_filter_gain(none, f, GainForm::power), 1.0f);
  }
}

TEST(BoostFilter, AmplitudeAndPowerForms) {
  // Q .7071 is maximally flat: -3 dB at Fp; a higher Q peaks there at Q.
  const BoostFilter flat = boost_filter(40, 0.7071f);
  EXPECT_NEAR(20 * std::log10(boost_filter_gain(flat, 40, GainForm::amplitude)), -3.01, 0.01);
  EXPECT_NEAR(boost_filter_gain(flat, 40, GainForm::power), 0.5, 1e-4);
  const BoostFilter peaked = boost_filter(40, 2);
  EXPECT_FLOAT_EQ(peaked.k, -1.75f);
  EXPECT_NEAR(boost_filter_gain(peaked, 40, GainForm::amplitude), 2, 1e-5);
  EXPECT_NEAR(boost_filter_gain(peaked, 40, GainForm::power), 4, 1e-5);
  // far above Fp the filter passes; an octave below it falls about 12 dB
  EXPECT_NEAR(boost_filter_gain(flat, 4000, GainForm::amplitude), 1, 1e-6);
  const float a = boost_filter_gain(flat, 10, GainForm::amplitude);
  EXPECT_NEAR(boost_filter_gain(flat, 10, GainForm::power), a * a, 1e-9);
  EXPECT_NEAR(20 * std::log10(a), -24.10, 0.005);
}

TEST(SealedResponse, DerivedValuesOfEmptyAndFilledBox) {
  const SealedDesign e = sealed_design(empty_box);
  EXPECT_FLOAT_EQ(e.vbe, 50);
  EXPECT_FLOAT_EQ(e.alpha, 2);
  EXPECT_NEAR(e.s, 1.7320508, 1e-6);
  EXPECT_NEAR(e.qtc_prime, 0.6928203, 1e-6);
  EXPECT_NEAR(e.qtc, 0.6479, 1e-4);
  EXPECT_NEAR(e.fc, 51.96, 0.005);

  const SealedDesign f = sealed_design(filled_box);
  EXPECT_FLOAT_EQ(f.vbe, 60);
  EXPECT_NEAR(f.alpha, 1.6667, 1e-4);
  EXPECT_NEAR(f.qtc_prime, 0.6532, 1e-4);
  EXPECT_NEAR(f.qtc, 0.5777, 1e-4);
  EXPECT_NEAR(f.fc, 48.99, 0.005);
}

TEST(SealedResponse, LevelAtFcIsQtcInDecibels) {
  const SealedDesign d = sealed_design(empty_box);
  EXPECT_NEAR(sealed_level_at(d, d.fc), -3.77, 0.005);
  EXPECT_FLOAT_EQ(response_point(sealed_level_at(d, d.fc), db14_scale).stored, -3.77f);
  // the second-order high-pass of Q .6479 at the ends of the grid
  EXPECT_NEAR(sealed_level(d, 0), -28.69, 0.005);
  EXPECT_NEAR(sealed_level(d, grid_points - 1), -0.0045, 0.0005);
}

TEST(SealedResponse, GridHelperAndFilterMultiplyTheBox) {
  SealedBox boosted = empty_box;
  boosted.filter = boost_filter(40, 2);
  const SealedDesign plain = sealed_design(empty_box), with_filter = sealed_design(boosted);
  const GridValues levels = sealed_levels(with_filter);
  for (int i : {0, 40, grid_100_hz, grid_points - 1}) {
    const float f = frequency_table()[i];
    EXPECT_EQ(levels[i], sealed_level(with_filter, i));
    const float filter_db = 20 * std::log10(boost_filter_gain(boosted.filter, f, GainForm::amplitude));
    EXPECT_NEAR(levels[i], sealed_level(plain, i) + filter_db, 1e-3) << f;
  }
}

TEST(SealedResponse, QtcFcText) {
  EXPECT_EQ(qtc_fc_text(empty_box), ".65/52");
  EXPECT_EQ(qtc_fc_text(filled_box), ".58/49");
  EXPECT_EQ(qtc_fc_text(0.7071f, 45.25f), ".71/45.3");
  EXPECT_EQ(qtc_fc_text(1.234f, 100.04f), "1.23/100");
}

TEST(SealedResponse, BoxVolumeSuggestions) {
  EXPECT_FLOAT_EQ(vbu_suggestion(0.4f, 100), 14.9f);
  EXPECT_FLOAT_EQ(vbf_suggestion(0.4f, 100), 9.5f);
  EXPECT_EQ(suggestion_text(vbu_suggestion(0.4f, 100)), "14.9");
  // above 1.11111111 the advice is negative, rounded down (-700.96 -> -701)
  EXPECT_FLOAT_EQ(vbu_suggestion(1.2f, 100), -701);
  EXPECT_EQ(suggestion_text(vbu_suggestion(1.2f, 100)), "-701");
  // next to the Qts where VBU would have no divisor it is large but finite
  EXPECT_GT(std::abs(vbu_suggestion(1.1111111f, 100)), 1e8);
}

TEST(SealedResponse, VbfAtQts125HasNoDivisor) {
  EXPECT_EQ(error_code_of([] { vbf_suggestion(1.25f, 100); }), code::division_by_zero);
  EXPECT_EQ(error_code_of([] { vbu_suggestion(1.25f, 100); }), 0);
}

// The derived values of a vented design against their worked values, to
// the digits given.
struct Coefficients {
  float h, alpha, a1, a2, a3, a, b, c, f0;
};
void expect_coefficients(const VentedDesign& d, const Coefficients& want) {
  EXPECT_FLOAT_EQ(d.h, want.h);
  EXPECT_FLOAT_EQ(d.alpha, want.alpha);
  EXPECT_NEAR(d.a1, want.a1, 2e-6);
  EXPECT_NEAR(d.a2, want.a2, 2e-6);
  EXPECT_NEAR(d.a3, want.a3, 2e-6);
  EXPECT_NEAR(d.a, want.a, 5e-6);
  EXPECT_NEAR(d.b, want.b, 5e-6);
  EXPECT_NEAR(d.c, want.c, 5e-6);
  EXPECT_FLOAT_EQ(d.f0, want.f0);
}

TEST(VentedResponse, Coefficients) {
  expect_coefficients(vented_design(vented_box),
                      {1, 2, 2.642857f, 4.357143f, 2.642857f, -1.729592f, 7.015306f, -1.729592f, 30});
}

TEST(VentedResponse, Levels) {
  const VentedDesign d = vented_design(vented_box);
  struct Point {
    float hz, db;
  };
  for (const Point p : {Point{20, -15.86f}, {30, -7.45f}, {50, -0.87f}, {100, 0.46f}})
    EXPECT_NEAR(vented_level_at(d, p.hz), p.db, 0.005) << p.hz;
  EXPECT_EQ(vented_level(d, grid_100_hz), vented_level_at(d, 100));
  EXPECT_EQ(vented_levels(d)[20], vented_level(d, 20));
}

// Tuned well above the driver's resonance, so that the tuning ratio is not
// its own inverse: Fs 20, Fb 45, Qts .4, QL 7, Vas 100, Vb 50. By hand:
// h = 45 / 20 = 2.25, sqrt(h) = 1.5, alpha = 2, Qts QL = 2.8;
// a1 = (.9 + 7) / 4.2 = 1.880952, a2 = (2.25 + 8.0625 * 2.8) / 6.3 = 3.940476,
// a3 = (15.75 + .4) / 4.2 = 3.845238; A = a1^2 - 2 a2 = -4.342971,
// B = a2^2 - 2 a1 a3 + 2 = 3.061933, C = a3^2 - 2 a2 = 6.904904;
// F0 = sqrt(20 * 45) = 30. At 30 Hz (x = 1) the level is
// -10 log10(2 + A + B + C) = -10 log10(7.623866) = -8.82 dB; at 60 Hz
// (x = 2) 10 log10(256 / (256 + 64 A + 16 B + 4 C + 1)) = 10 log10(256 /
// 55.66043) = +6.63 dB; at 15 Hz (x = .5) -28.64 dB. (With h = Fs / Fb
// they would come to -15.40, -5.48 and -23.59 dB.)
TEST(VentedResponse, TunedAboveResonance) {
  const VentedDesign d = vented_design({20, 0.4f, 100, 50, 45, 7, {}});
  expect_coefficients(d, {2.25f, 2, 1.880952f, 3.940476f, 3.845238f, -4.342971f, 3.061933f, 6.904904f, 30});
  for (const auto& [hz, db] : {std::pair{30.0f, -8.82f}, {60.0f, 6.63f}, {15.0f, -28.64f}})
    EXPECT_NEAR(vented_level_at(d, hz), db, 0.005) << hz;
}

TEST(VentedResponse, NearlyLosslessBoxStaysFinite) {
  VentedBox lossless = vented_box;
  lossless.ql = 100000;
  const GridValues levels = vented_levels(vented_design(lossless));
  for (float level : levels) EXPECT_TRUE(std::isfinite(level));
}

TEST(VentedResponse, AlignmentSuggestions) {
  EXPECT_EQ(vb4_suggestion(0.4f, 100), 97);
  EXPECT_EQ(vb6_suggestion(0.4f, 100), 66);
  EXPECT_EQ(fb4_suggestion(30, 100, 50), 37);
  EXPECT_EQ(fb6_suggestion(30, 0.4f), 23);  // 22.5 rounds up
  // FB4 follows the box volume, FB6 does not depend on it
  EXPECT_EQ(fb4_suggestion(30, 100, 100), 30);
  EXPECT_EQ(suggestion_text(fb4_suggestion(30, 100, 50)), "37");
}

TEST(DisplacementPower, SealedBox) {
  const SealedPowerDesign d = sealed_power_design(sealed_design(empty_box), 0.45f, 200);
  EXPECT_NEAR(d.qec, 0.7794, 1e-4);
  EXPECT_NEAR(d.v_prime, 0.033333, 1e-6);
  struct Point {
    float hz, watts;
  };
  for (const Point p : {Point{10, 21.78f}, {20, 23.13f}, {30, 26.56f}, {d.response.fc, 51.08f}, {100, 345.9f}})
    EXPECT_NEAR(sealed_power_at(d, p.hz), p.watts, 0.005 * (p.hz == 100 ? 10 : 1)) << p.hz;
  const GridValues watts = sealed_powers(d);
  EXPECT_EQ(watts[0], sealed_power(d, 0));
  EXPECT_FLOAT_EQ(power_point(watts[grid_100_hz], 100).stored, 100);
}

TEST(DisplacementPower, VentedBox) {
  const VentedPowerDesign d = vented_power_design(vented_box, 0.45f, 200);
  struct Point {
    float hz, watts, tolerance;
  };
  for (const Point p : {Point{10, 2.33f, 0.005f}, {20, 9.66f, 0.005f}, {30, 627, 0.5f}, {50, 44.3f, 0.05f},
                        {100, 283.8f, 0.05f}})
    EXPECT_NEAR(vented_power_at(d, p.hz), p.watts, p.tolerance) << p.hz;
  const GridValues watts = vented_powers(d);
  EXPECT_EQ(watts[grid_100_hz], vented_power(d, grid_100_hz));
  for (float hz : {30.0f, 100.0f}) {
    const GraphPoint p = power_point(vented_power_at(d, hz), 100);
    EXPECT_FLOAT_EQ(p.stored, 100) << hz;
    EXPECT_EQ(p.y, 67) << hz;
  }
}

TEST(DisplacementPower, ConeStandingStillAtTheTuningOfALosslessBoxAllowsUnboundedPower) {
  // Fs = Fb = 40 Hz with QL 100000: at 40 Hz (index 40) the numerator N is 0
  // in single precision, so no power moves the cone; the plot caps it at Pe.
  VentedBox lossless{40, 0.4f, 100, 50, 40, 100000, {}};
  constexpr int at_40_hz = 40;
  ASSERT_EQ(frequency_table()[at_40_hz], 40.0f);
  for (const BoostFilter& filter : {BoostFilter{}, boost_filter(25, 2)}) {
    lossless.filter = filter;
    const VentedPowerDesign d = vented_power_design(lossless, 0.45f, 200);
    const GridValues watts = vented_powers(d);
    EXPECT_EQ(watts[at_40_hz], std::numeric_limits<float>::infinity()) << filter.fp;
    const GraphPoint p = power_point(watts[at_40_hz], 100);
    EXPECT_FLOAT_EQ(p.stored, 100);
    EXPECT_EQ(p.y, 67);
    for (int i = 0; i < grid_points; ++i) {
      if (i != at_40_hz) {
        EXPECT_TRUE(std::isfinite(watts[i])) << i;
      }
    }
  }
}

TEST(DisplacementPower, BoostFilterRaisesTheDrive) {
  // where the filter boosts, less input power reaches the displacement limit
  VentedBox boosted = vented_box;
  boosted.filter = boost_filter(25, 2);
  const VentedPowerDesign plain = vented_power_design(vented_box, 0.45f, 200);
  const VentedPowerDesign with_filter = vented_power_design(boosted, 0.45f, 200);
  const float gain = boost_filter_gain(boosted.filter, 25, GainForm::power);
  EXPECT_NEAR(vented_power_at(with_filter, 25), vented_power_at(plain, 25) / gain, 1e-3);
  EXPECT_NEAR(gain, 4, 1e-4);
}

}  // namespace
}  // namespace vela
