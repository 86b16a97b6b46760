#pragma once
// The single-precision arithmetic of the calculators.

namespace vela::crossover {

// a / b; a zero divisor fails with 11 (division by zero) and a quotient too
// large for a single-precision value with 6 (overflow), so a design that
// cannot be computed ends on the error screen instead of showing nonsense.
float divide(float a, float b);

// A computed value as it is shown and kept: rounded to three decimals.
float rounded(float x);

}  // namespace vela::crossover
