// Tuning frequency and vent length of a vented box by the Helmholtz relation
// with an end correction. Units: square inches, inches, liters, hertz.

#include "utilities/calculator.h"
#include "shared/power.h"

namespace vela::utilities {
namespace {

constexpr float helmholtz = 4660774.0f;  // square inches per square second
constexpr float duct_end_correction = 0.823f;
constexpr float port_end_correction = 0.958f;

constexpr FormChoice vent_kinds[] = {
    {{"D", "d"}, duct_end_correction, "VENT is duct/tube"},
    {{"P", "p"}, port_end_correction, "VENT is port/hole"},
};

// Inputs: end correction k, vent area, vent length, box volume.
void tuning_frequency(std::span<const float> in, std::span<float> out) {
  const float k = in[0], area = in[1], length = in[2], vb = in[3];
  const float volume = (vb * 60998.4f) / 1000.0f;  // cubic inches
  out[0] = power(helmholtz / ((length / area + k / power(area, 0.5f)) * volume), 0.5f);
}

// Inputs: tuning frequency, box volume, duct area. A negative length means
// the end correction alone is longer than the tuning needs.
void vent_length(std::span<const float> in, std::span<float> out) {
  const float fb = in[0], vb = in[1], area = in[2];
  const float volume = vb * 60.9984f;
  out[0] = (helmholtz / (power(fb, 2) * volume) - duct_end_correction / power(area, 0.5f)) * area;
}

constexpr FormInput fb_inputs[] = {
    {6, "Using Duct or Port (D/P)", {}, vent_kinds},
    {8, "Vent area (sq in)", {0.1f, 100000.0f}},
    {10, "Vent length (in)", {0.1f, 1000.0f}},
    {12, "Box volume Vb (liters)", {0.01f, 1000000.0f}},
};
constexpr FormResult fb_results[] = {{15, "Box tuning frequency Fb (Hz)"}};

constexpr FormInput length_inputs[] = {
    {6, "Box Tuning Frequency Fb (Hz)", {1.0f, 1000.0f}},
    {8, "Box Volume Vb (liters)", {0.01f, 1000000.0f}},
    {10, "Duct Area (sq in)", {0.01f, 10000.0f}},
};
constexpr FormResult length_results[] = {{15, "Duct Length (in)"}};

}  // namespace

const Calculator fb_from_vent = calculator("Fb from vent dimensions", fb_inputs, fb_results, 14, tuning_frequency);
const Calculator vent_from_vb_fb =
    calculator("Vent dimensions from Vb/Fb", length_inputs, length_results, 15, vent_length);

}  // namespace vela::utilities
