// Every calculator worked through its screen: the inputs typed as a user
// types them, the rounded results read where they are shown.
#include <gtest/gtest.h>

#include <vector>

#include "utilities_fixture.h"

namespace vela {
namespace {

struct Example {
  const char* name;
  const char* keys;  // the menu option and each input, each closed by Enter
  std::vector<std::pair<int, const char*>> shown;  // row: text at column 52
  int bells = 0;
};

const Example examples[] = {
    {"fb_duct", "1\rD\r10\r5\r50\r", {{6, "VENT is duct/tube"}, {15, " 44.83"}}},
    {"fb_port", "1\rp\r10\r5\r50\r", {{6, "VENT is port/hole"}, {15, " 43.63"}}},
    {"vent_length", "2\r40\r50\r10\r", {{15, " 6.95"}}},
    {"vent_length_negative", "2\r1000\r100\r10000\r", {{15, "-74.66"}}},
    {"spl", "3\r1\r2\r", {{15, " 92.09"}}},
    {"efficiency_one", "4\r92.09\r2\r", {{15, " 1"}}},
    {"efficiency_below_100", "4\r112.09\r2\r", {{15, " 99.89"}}},
    {"efficiency_above_100_beeps", "4\r120\r1\r", {{15, " 1234.72"}}, 1},
    {"efficiency_from_parameters", "8\r30\r50\r.4\r", {{15, " .32"}}},
    {"vas", "5\r30\r.0133\r20\r", {{15, " 34.96"}}},
    {"air_load_large", "6\r.1\r", {{15, " 3.15"}}},
    {"air_load_small", "6\r0.05\r", {{15, " .39"}}},
    {"radiator_mass", "7\r30\r50\r.0133\r", {{15, " 14.24"}}},
    {"optimum_box_qts_04",
     "9\r30\r.4\r50\r",
     {{8, " 48.62"}, {9, " 30.37"}, {10, " 30.3"}, {12, " 32.8"}, {13, " 22.5"}, {15, " 7.44"},
      {16, " 65.51"}}},
    {"optimum_box_qts_035",
     "9\r25\r.35\r100\r",
     {{8, " 62.58"}, {9, " 28.77"}, {10, " 30.44"}, {12, " 50.23"}, {13, " 21.43"}, {15, " 11.02"},
      {16, " 62.39"}}},
    {"optimum_box_qts_12_negative_sealed_volume",
     "9\r40\r1.2\r50\r",
     {{8, " 1825.15"}, {9, " 14.1"}, {10, " 8.68"}, {12, " 295.2"}, {13, " 10"}, {15, "-350.48"},
      {16, " 29.12"}}},
};

// An example is named by its name, in the test's name and where its
// parameter is printed.
void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

class WorkedExample : public test::UtilitiesTest, public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExample, ShowsTheRoundedResults) {
  const Example& e = GetParam();
  p.type(e.keys);
  EXPECT_TRUE(run().script_ended);  // waiting at "Recalculate? (Y/N)"
  for (auto [row, text] : e.shown) EXPECT_EQ(field(row), text) << "row " << row;
  EXPECT_EQ(p.bells(), e.bells);
}

INSTANTIATE_TEST_SUITE_P(Calculators, WorkedExample, ::testing::ValuesIn(examples),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vela
