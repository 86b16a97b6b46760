#include "shared/number_format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vela {
namespace {

TEST(NumberForm, TheSystemsWayOfWritingNumbers) {
  const std::pair<double, const char*> cases[] = {
      {0, " 0"},           {0.5, " .5"},          {-0.5, "-.5"},         {12.5, " 12.5"},
      {7, " 7"},           {-7, "-7"},            {100, " 100"},         {1234567, " 1234567"},
      {9999999, " 9999999"}, {1.0 / 3, " .3333333"}, {2.0 / 3, " .6666667"}, {1987.5, " 1987.5"},
      {0.0645, " .0645"},  {163.9, " 163.9"},     {28.3, " 28.3"},       {0.0001, " .0001"},
      {-0.125, "-.125"},   {3.15, " 3.15"},       {1e7, " 1E+07"},       {12345678, " 1.234568E+07"},
      {1.5e-5, " 1.5E-05"}, {-2.5e9, "-2.5E+09"},  {81920000, " 8.192E+07"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(number_text(value), text) << value;
  EXPECT_EQ(printed_number(7), " 7 ");
  EXPECT_EQ(initial_text(0), "");
  EXPECT_EQ(initial_text(12.5), " 12.5");
}

TEST(NumericValue, ReadsUpToTheFirstCharacterThatDoesNotFit) {
  const std::pair<const char*, double> cases[] = {
      {"12.5", 12.5},  {" 12.5", 12.5}, {"   -3", -3},    {"+4", 4},       {".5", 0.5},
      {"5.", 5},       {"1F", 1},       {"100I", 100},    {"0.5I", 0.5},   {"1e3", 1000},
      {"1E+2x", 100},  {"2D2", 200},    {"1e", 1},        {"abc", 0},      {"", 0},
      {"-", 0},        {".", 0},        {"1 2", 1},       {"--1", 0},      {"3,5", 3},
  };
  for (auto [text, value] : cases) EXPECT_DOUBLE_EQ(numeric_value(text), value) << text;
}

TEST(SingleValue, BeyondTheSingleRangeIsInfinite) {
  const float inf = std::numeric_limits<float>::infinity();
  const float largest = std::numeric_limits<float>::max();
  // The largest single is 3.40282347E+38; half a unit of its last place
  // above it lies at 3.40282357E+38, where rounding leaves the range.
  const std::pair<const char*, float> cases[] = {
      {"1e99", inf},   {"-1e99", -inf},         {"1e39", inf},           {"3e38", 3e38f},
      {"12.5", 12.5f}, {"", 0.0f},              {"3.4028235e38", largest}, {"-3.4028235e38", -largest},
      {"3.4028236e38", inf}, {"-3.4028236e38", -inf},
  };
  for (auto [text, value] : cases) EXPECT_EQ(single_value(text), value) << text;
}

TEST(NumberForm, ADoubleThatRoundsToTheLargestSingleIsWrittenAsThatSingle) {
  const double half_unit_above = 0x1.ffffffp127;  // 2^128 - 2^103
  EXPECT_EQ(number_text(3.4028235e38), " 3.402823E+38");
  EXPECT_EQ(number_text(-3.4028235e38), "-3.402823E+38");
  EXPECT_EQ(number_text(std::nextafter(half_unit_above, 0.0)), " 3.402823E+38");
  EXPECT_EQ(number_text(half_unit_above), " INF");
  EXPECT_EQ(number_text(-half_unit_above), "-INF");
}

TEST(RoundPlaces, RoundsHalfUp) {
  EXPECT_DOUBLE_EQ(round_places(0.125, 2), 0.13);
  EXPECT_DOUBLE_EQ(round_places(0.124, 2), 0.12);
  EXPECT_DOUBLE_EQ(round_places(-0.125, 2), -0.12);
  EXPECT_DOUBLE_EQ(round_places(1987.4996, 3), 1987.5);
}

}  // namespace
}  // namespace vela
