// Arithmetic faults end as the error codes of the system's arithmetic.
#include <gtest/gtest.h>

#include <cfloat>

#include "domain/checked_real.h"
#include "support/program_dir.h"

namespace vela {
namespace {

using test::error_code_of;


// Each case hands a lambda to error_code_of, which gives the code of the error raised, or 0 when
// none was. The last case shows the second outcome: 1e-30 times 1e-30 is about 1e-60, far below
// what a single can hold, and such an underflow is no fault.
TEST(CheckedReal, FaultsAndTheirCodes) {
  struct Case {
    const char* name;
    std::function<void()> f;
    int code;
  };
  const Case cases[] = {
      {"zero divisor", [] { (void)(Single(1.0f) / 0.0f); }, code::division_by_zero},
      {"zero divided by zero", [] { (void)(Double(0.0) / 0.0); }, code::division_by_zero},
      {"product too large", [] { (void)(Single(FLT_MAX) * 2.0f); }, code::overflow},
      {"sum too large", [] { (void)(Single(FLT_MAX) + FLT_MAX); }, code::overflow},
      {"quotient too large", [] { (void)(Single(1e30f) / 1e-30f); }, code::overflow},
      {"double too large for single", [] { (void)narrow(Double(1e39)); }, code::overflow},
      {"root of negative", [] { (void)sqrt(Single(-1.0f)); }, code::illegal_function_call},
      {"log of zero", [] { (void)ln(Single(0.0f)); }, code::illegal_function_call},
      {"zero to a negative power", [] { (void)power(Single(0.0f), Single(-1.0f)); }, code::division_by_zero},
      {"negative to a fraction", [] { (void)power(Single(-2.0f), Single(0.5f)); }, code::illegal_function_call},
      {"power too large", [] { (void)power(Single(10.0f), Single(39.0f)); }, code::overflow},
      {"fine", [] { (void)(Single(1e-30f) * 1e-30f); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(error_code_of(c.f), c.code) << c.name;
}

TEST(CheckedReal, PrecisionOfEachStep) {
  // a single-precision step loses what a double-precision one keeps
  EXPECT_NE((Single(1.0f) / 3.0f).value(), 1.0 / 3.0);
  EXPECT_EQ((Double(1.0) / 3.0).value(), 1.0 / 3.0);
  // Narrowing rounds the double quotient to a single, which here equals what the single division
  // gives.
  EXPECT_EQ(narrow(Double(1.0) / 3.0).value(), 1.0f / 3.0f);
  // The result goes down to the next lower integer, so -2.5 becomes -3, not the -2 of a cast.
  EXPECT_EQ(whole(Single(-2.5f)).value(), -3.0f);
  // A negative base is allowed with a whole exponent; with 0.5, in the cases above, it is an
  // illegal function call.
  EXPECT_EQ(power(Single(-2.0f), Single(3.0f)).value(), -8.0f);
  EXPECT_EQ(power(Single(0.0f), Single(2.0f)).value(), 0.0f);
  EXPECT_NEAR(power(Double(2.0), Double(0.5)).value(), 1.4142135623730951, 1e-15);
}

}  // namespace
}  // namespace vela
