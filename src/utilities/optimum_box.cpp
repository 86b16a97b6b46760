// A first estimate of three enclosures for a driver from Fs, Qts and Vas:
// an optimum vented box, a B6 assisted vented box and an optimum sealed box.
#include <algorithm>
#include <iterator>

#include "platform/error.h"
#include "utilities/calculator.h"
#include "shared/power.h"

namespace vela::utilities {
namespace {

// Inputs: Fs, Qts, Vas. Products are formed left to right.
void estimates(std::span<const float> in, std::span<float> out) {
  const float fs = in[0], qts = in[1], vas = in[2];
  const float vented_vb = power(qts, 3.3f) * vas * 20.0f;
  const float vented_fb = power(qts, -0.96f) * fs * 0.42f;
  const float vented_f3 = power(qts, -1.4f) * fs * 0.28f;
  const float b6_vb = power(qts, 2) * vas * 4.1f;
  const float b6_fb = (fs / qts) * 0.3f;
  const auto r = static_cast<float>(1.1111111 / static_cast<double>(qts));
  const float alpha = power(r, 2) - 1.0f;
  // The one Qts that makes alpha vanish leaves the sealed volume without a
  // divisor: it ends on the error screen like any arithmetic fault.
  if (alpha == 0.0f) throw Error(code::division_by_zero);
  const float sealed_vb = vas / alpha;
  const float sealed_f3 = r * fs * 0.786151f;
  const float values[] = {vented_vb, vented_fb, vented_f3, b6_vb, b6_fb, sealed_vb, sealed_f3};
  std::copy(std::begin(values), std::end(values), out.begin());
}

constexpr FormInput inputs[] = {
    {4, "Resonant Freqeuncy Fs (Hz)", {1.0f, 10000.0f}},
    {5, "Driver Total Q Qts", {0.1f, 100.0f}},
    {6, "Eqivalent Compliance Vas (liters)", {1.0f, 1000000.0f}},
};
constexpr Label headings[] = {
    label_ending_at(label_end_column, 7, " OPTIMUM VENTED BOX"),
    label_ending_at(label_end_column, 11, " B6 ASSISTED VENTED BOX"),
    label_ending_at(label_end_column, 14, " OPTIMUM SEALED BOX"),
};
constexpr FormResult results[] = {
    {8, "Box Volume Vb (liters)"},
    {9, "Box Tuning Frequency Fb (Hz)"},
    {10, "-3 dB Frequency F3 (Hz)"},
    {12, "Box Volume Vb (liters)"},
    {13, "Box Tuning Frequency Fb/Fp (Hz)"},
    {15, "Unfilled Box Volume Vb (liters)"},
    {16, "-3 dB Frequency F3 (Hz)"},
};

}  // namespace

// One row higher than the others, with section headings among the results.
const Calculator optimum_box{"Approximate Box Design", 3, {form_style, headings, inputs, results, 12, 18, estimates}};

}  // namespace vela::utilities
