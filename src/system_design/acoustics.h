#pragma once
// The acoustics of the system design program: the frequency grid of the
// graphs, the boost filter, the sealed and vented responses with their
// suggestions, and the displacement-limited power. Pure functions of the
// design values: no screen, no keyboard, no files.
//
// Values are single precision (float) except the steps that are named double
// precision below. An arithmetic fault fails as the system's arithmetic does,
// with vela::Error: a zero divisor with 11 (division by zero), a result too
// large for its precision with 6 (overflow), the logarithm or square root of
// a value out of its domain with 5 (illegal function call).
//
// The per-index functions let a plotter compute a curve point by point and
// stop at any index; the *_at functions give the same value at any frequency,
// and the plural helpers compute all 135 points of the grid at once.
#include <array>
#include <string>
#include <string_view>

namespace vela {

// ---- The frequency grid ------------------------------------------------

inline constexpr int grid_points = 135;
inline constexpr int grid_100_hz = 67;  // the index of 100 Hz
using GridValues = std::array<float, grid_points>;
using GridColumns = std::array<int, grid_points>;

// 10 Hz to 1000 Hz in 20 steps per octave: to a tenth of a hertz for indices
// 0 to 66, ten times those for 67 to 134. Built once.
const GridValues& frequency_table();
// The screen column of a frequency: INT(ln(f / 10) / ln(10) * 220 + 200), 220
// pixels per decade from x = 200 at 10 Hz.
int frequency_column(float hertz);
// The column of each frequency of the grid; the last point at the last
// column, 639 (1000 Hz would fall at 640).
const GridColumns& x_table();

// ---- Vertical scales -----------------------------------------------------

// A decibel scale: 0 dB at y = 60, the highest value at y = 20, the lowest at
// y = 160.
struct DbScale {
  float factor;  // S
  float lowest;
  float highest;
};
inline constexpr DbScale db14_scale{0.1f, -10.0f, 4.0f};
inline constexpr DbScale db35_scale{0.04f, -25.0f, 10.0f};
inline constexpr DbScale db70_scale{0.02f, -50.0f, 20.0f};

// A computed value as the graph keeps and draws it.
struct GraphPoint {
  float stored;  // the value kept in db_table / watts_table
  int y;         // the pixel row it is drawn at
};
// A level in dB truncated to hundredths, clipped to the scale, and its row.
GraphPoint response_point(float level, const DbScale& scale);
// A power in watts clipped to 1 ... pe, kept to hundredths, and its row on the
// logarithmic axis from 1 W (y = 160) to 1000 W (y = 20).
GraphPoint power_point(float watts, float pe);

// ---- The auxiliary boost filter ------------------------------------------

// A second-order high-pass at fp with shape Q; fp = 0 means no filter.
struct BoostFilter {
  float fp = 0;
  float k = 0;  // 1 / Q^2 - 2, only when fp is not 0
};
BoostFilter boost_filter(float fp, float filter_q);

enum class GainForm { amplitude, power };
// 1 without a filter; otherwise y^4 / (y^4 + k y^2 + 1) with y = f / fp, or its
// square root in the amplitude form.
float boost_filter_gain(const BoostFilter& filter, float f, GainForm form);

// ---- Sealed box ------------------------------------------------------------

struct SealedBox {
  float fs = 0;
  float qts = 0;
  float vas = 0;           // litres
  float vb = 0;            // litres
  float fill_factor = 1;   // 1.2 filled, 1 empty
  float absorption_q = 10; // 5 filled, 10 empty
  BoostFilter filter;
};

// The derived values of one sealed calculation, kept for the sealed power.
struct SealedDesign {
  SealedBox box;
  float vbe;        // effective volume
  float alpha;      // compliance ratio
  float s;          // sqrt(alpha + 1)
  float qtc_prime;  // without absorption losses
  float qtc;
  float fc;         // system resonance
  float m;          // shape coefficient of the high-pass
};
SealedDesign sealed_design(const SealedBox& box);
// The level in dB at frequency f, before the plotter's rounding; at index i
// of the grid.
float sealed_level_at(const SealedDesign& design, float f);
float sealed_level(const SealedDesign& design, int i);
GridValues sealed_levels(const SealedDesign& design);

// The panel text "Qtc/Fc", such as ".65/52", from the values just entered.
std::string qtc_fc_text(const SealedBox& box);
// Its last steps alone: Qtc to two decimals, Fc to one, in the number form.
std::string qtc_fc_text(float qtc, float fc);

// The box volumes that give Qtc = 1 in an empty (VBU) and a filled (VBF) box,
// rounded to a tenth of a litre. VBU is worked in double precision. A Qts of
// exactly 1.25 leaves VBF without a divisor (11).
float vbu_suggestion(float qts, float vas);
float vbf_suggestion(float qts, float vas);

// ---- Vented box ------------------------------------------------------------

struct VentedBox {
  float fs = 0;
  float qts = 0;
  float vas = 0;  // litres
  float vb = 0;   // litres
  float fb = 0;
  float ql = 0;
  BoostFilter filter;
};

// The normalised fourth-order high-pass s^4 + a1 s^3 + a2 s^2 + a3 s + 1 and
// the coefficients A, B, C of its squared magnitude.
struct VentedDesign {
  VentedBox box;
  float h;      // fb / fs
  float alpha;  // vas / vb
  float a1, a2, a3;
  float a, b, c;
  float f0;     // sqrt(fs * fb)
};
VentedDesign vented_design(const VentedBox& box);
float vented_level_at(const VentedDesign& design, float f);
float vented_level(const VentedDesign& design, int i);
GridValues vented_levels(const VentedDesign& design);

// The B4 and B6 alignment suggestions, rounded to whole numbers: the box
// volumes from Qts and Vas, the tuning frequencies from Fs (and Vb for B4).
float vb4_suggestion(float qts, float vas);
float vb6_suggestion(float qts, float vas);
float fb4_suggestion(float fs, float vas, float vb);
float fb6_suggestion(float fs, float qts);

// A suggestion as the prompt shows it: the number form without its leading
// blank (a negative value keeps its minus sign).
std::string suggestion_text(float value);

// ---- Displacement-limited power --------------------------------------------

// The electrical power at which the cone displaces vd (ccm) at each
// frequency, divided by the boost filter's power gain; not clipped (the
// plotter clips with power_point). Worked in double precision where the
// system does, and rounded to single precision. Where no power moves the
// cone to its limit (it stands still, or the power lies beyond the single
// range) the power is an infinity, which power_point clips to Pe.

// Sealed: from the last sealed calculation, which is not recomputed.
struct SealedPowerDesign {
  SealedDesign response;
  float qes;
  float vd;
  float qec;      // electrical Q of the driver in the box
  float v_prime;  // box and driver compliance in series, cubic metres
};
SealedPowerDesign sealed_power_design(const SealedDesign& last, float qes, float vd);
float sealed_power_at(const SealedPowerDesign& design, float f);
float sealed_power(const SealedPowerDesign& design, int i);
GridValues sealed_powers(const SealedPowerDesign& design);

// Vented: its own coefficients, with Qes in place of Qts.
struct VentedPowerDesign {
  VentedBox box;
  float qes;
  float vd;
  float t;        // 1 / (2 pi sqrt(fs fb)), seconds
  float a, b, c;  // as VentedDesign, from Qes
  float u4, u2;   // numerator coefficients
};
VentedPowerDesign vented_power_design(const VentedBox& box, float qes, float vd);
float vented_power_at(const VentedPowerDesign& design, float f);
float vented_power(const VentedPowerDesign& design, int i);
GridValues vented_powers(const VentedPowerDesign& design);

}  // namespace vela
