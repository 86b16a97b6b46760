// Reference efficiency (percent) and the 1 watt / 1 meter level (dB) of a
// driver, and the efficiency from its Thiele/Small parameters.
#include <cmath>

#include "utilities/calculator.h"
#include "shared/power.h"

namespace vela::utilities {
namespace {

constexpr double radiation = 32.395989;
constexpr double inverse_reference_pressure = 50000.0;  // per pascal
constexpr float reference_pressure = 0.00002f;          // pascal
constexpr float percent_radiation = 3.086802f;          // 100 / 32.395989
constexpr float efficiency_constant = 0.00000009599999f;

// Inputs: efficiency (%), directivity Q. The level is formed in double
// precision up to the logarithm; ln 10 and the rest are single precision.
void spl(std::span<const float> in, std::span<float> out) {
  const float eta = in[0] / 100.0f;
  const double log_pressure =
      std::log(std::sqrt(static_cast<double>(eta) * in[1] * radiation) * inverse_reference_pressure);
  const auto decades = static_cast<float>(log_pressure / static_cast<double>(std::log(10.0f)));
  out[0] = 20.0f * decades;
}

// Inputs: level (dB), directivity Q.
void efficiency(std::span<const float> in, std::span<float> out) {
  const float pressure = power(10.0f, in[0] / 20.0f) * reference_pressure;
  out[0] = (power(pressure, 2) / in[1]) * percent_radiation;
}

// Inputs: Fs, Vas, Qes.
void efficiency_from_parameters(std::span<const float> in, std::span<float> out) {
  out[0] = ((power(in[0], 3) * in[1]) / in[2]) * efficiency_constant;
}

constexpr FormInput spl_inputs[] = {
    {6, "Reference Efficiency (%)", {0.001f, 100.0f}},
    {8, "Directivity Factor (Q)", {1.0f, 1000.0f}},
};
constexpr FormResult spl_results[] = {{15, "1 Watt/1 meter SPL (dB)"}};

constexpr FormInput efficiency_inputs[] = {
    {6, "1 Watt/1 meter SPL (dB)", {1.0f, 200.0f}},
    {8, "Directivity Factor (Q)", {1.0f, 1000.0f}},
};
constexpr FormResult efficiency_results[] = {{15, "Reference Efficiency (%)"}};

constexpr FormInput parameter_inputs[] = {
    {6, "Driver Resonant Frequency Fs (Hz)", {1.0f, 1000.0f}},
    {8, "Equivalent Volume Vas (liters)", {0.01f, 1000000.0f}},
    {10, "Electrical Q of driver Qes", {0.001f, 10.0f}},
};

}  // namespace

const Calculator spl_from_efficiency = calculator("SPL From Ref Eff", spl_inputs, spl_results, 15, spl);
// An efficiency above 100 % cannot be real: the console beeps as it is shown.
const Calculator efficiency_from_spl =
    calculator("Ref Eff From SPL", efficiency_inputs, efficiency_results, 15, efficiency, 100.0f);
const Calculator efficiency_from_thiele_small =
    calculator("Eff From Thiele/Small Par", parameter_inputs, efficiency_results, 15, efficiency_from_parameters);

}  // namespace vela::utilities
