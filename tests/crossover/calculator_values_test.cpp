// Worked values of the impedance correction and L-pad calculators.
#include <gtest/gtest.h>

#include <vector>

#include "crossover/impedance.h"
#include "crossover/lpad.h"
#include "platform/error.h"

namespace vela::crossover {
namespace {

struct Case {
  FormCompute compute;
  std::vector<float> inputs;
  std::vector<float> results;
};

std::vector<float> results_of(FormCompute compute, const std::vector<float>& inputs, std::size_t count) {
  std::vector<float> out(count, -1.0f);
  compute(inputs, out);
  return out;
}

TEST(CrossoverCalculatorValues, WorkedValues) {
  const Case cases[] = {
      // Fs, Q, Zfs, Re -> R1, L1, C1
      {resonance_correction, {30, 0.5f, 40, 6}, {7.059f, 18.725f, 1503.059f}},
      // Fs^2 * L1 in single precision: with the product in double precision
      // C1 would come to 1377.964.
      {resonance_correction, {20, 0.3f, 11, 7}, {19.25f, 45.956f, 1377.965f}},
      // Le, Re -> R1, C1
      {inductance_correction, {0.5f, 6}, {6, 13.889f}},
      // Rmin, F2 -> R1, C1
      {curve_correction, {6, 1000}, {6, 53}},
      // The resistor is the entered one, unrounded.
      {inductance_correction, {0.5f, 6.1234f}, {6.1234f, 13.335f}},
      {curve_correction, {6.1234f, 1000}, {6.1234f, 51.932f}},
      // R, A -> R1, R2
      {lpad_resistors, {8, -6}, {3.991f, 8.038f}},
      {lpad_resistors, {8, -3}, {2.336f, 19.392f}},
      {lpad_resistors, {4, -10}, {2.735f, 1.85f}},
      {lpad_resistors, {8, -99.9f}, {8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.inputs));
    EXPECT_EQ(results_of(c.compute, c.inputs, c.results.size()), c.results);
  }
}

TEST(CrossoverCalculatorValues, AnInductorThatRoundsToZeroFailsWithDivisionByZero) {
  // Q * R1 / Fs * 159.155 comes to less than half a thousandth.
  try {
    results_of(resonance_correction, {20000, 0.01f, 1000, 0.1f}, 3);
    FAIL() << "no failure";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), code::division_by_zero);
  }
}

}  // namespace
}  // namespace vela::crossover
