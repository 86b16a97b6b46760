// Moving mass, air load and passive radiator mass. Units: hertz, square
// meters, grams, liters, meters.
#include "utilities/calculator.h"
#include "shared/power.h"

namespace vela::utilities {
namespace {

constexpr double compliance = 3557633400.0;
constexpr double radiator = 3622232300.0;

// area^2 / (f^2 * m) * constant: the two terms in single precision, the
// quotient and the product in double precision.
float mass_relation(float frequency, float area, float m, double constant) {
  const float area_squared = power(area, 2);
  const float stiffness = power(frequency, 2) * m;
  return static_cast<float>((static_cast<double>(area_squared) / stiffness) * constant);
}

// Inputs: Fs, Sd, Mas.
void vas(std::span<const float> in, std::span<float> out) {
  out[0] = mass_relation(in[0], in[1], in[2], compliance);
}

// Input: radius. The air mass on both sides of the diaphragm.
void air_mass(std::span<const float> in, std::span<float> out) {
  out[0] = (power(in[0], 3) * 9440.0f) / 3.0f;
}

// Inputs: Fb, Vb, Sd.
void passive_radiator_mass(std::span<const float> in, std::span<float> out) {
  out[0] = mass_relation(in[0], in[2], in[1], radiator);
}

constexpr FormInput vas_inputs[] = {
    {6, "Driver Resonant Frequency Fs (Hz)", {1.0f, 20000.0f}},
    {8, "Piston Area Sd (sq meters)", {0.001f, 10.0f}},
    {10, "Moving Mass Mas (grams)", {0.01f, 1000000.0f}},
};
constexpr FormResult vas_results[] = {{15, "Vas of Driver (liters)"}};

constexpr FormInput air_inputs[] = {{6, "Diaphrgam Radius (meters)", {0.001f, 10.0f}}};
constexpr FormResult air_results[] = {{15, "Air Mass on 2 Sides (grams)"}};

constexpr FormInput radiator_inputs[] = {
    {6, "Box Tuning Frequency Fb (Hz)", {1.0f, 1000.0f}},
    {8, "Box Volume Vb (liters)", {0.01f, 1000000.0f}},
    {10, "PR Piston Area Sd (sq meters)", {0.0001f, 2.0f}},
};
constexpr FormResult radiator_results[] = {{15, "Passive Radiator Mass (grams)"}};

}  // namespace

const Calculator vas_from_moving_mass = calculator("Vas From Moving Mass", vas_inputs, vas_results, 15, vas);
const Calculator air_mass_load = calculator("Air Mass Load on a Diaphragm", air_inputs, air_results, 15, air_mass);
const Calculator radiator_mass =
    calculator("PR Mass for Fb", radiator_inputs, radiator_results, 15, passive_radiator_mass);

}  // namespace vela::utilities
