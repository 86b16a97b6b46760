#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/error.h"
#include "support/program_dir.h"

namespace vela {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  test::ProgramDir dir;
  FileSystem fs{dir.path()};
  std::time_t host = 1766448000;  // 2025-12-23 00:00:00 UTC
  Clock::Source source = [this] { return host; };
};

TEST_F(ClockTest, ShowsTheHostClockUntilSet) {
  Clock c(fs, source);
  EXPECT_EQ(c.date_text(), "12-23-2025");
  EXPECT_EQ(c.time_text(), "00:00:00");
}

TEST_F(ClockTest, WhatOneProgramSetsEveryLaterProgramSeesAndTheHostClockGoesOn) {
  {
    Clock c(fs, source);
    c.set_date(2, 29, 1988);
    c.set_time(23, 59, 58);
  }
  host += 3;  // three seconds later, in the next program
  Clock next(fs, source);
  EXPECT_EQ(next.date_text(), "03-01-1988");
  EXPECT_EQ(next.time_text(), "00:00:01");
  EXPECT_TRUE(dir.exists("VELA.CLK"));
}

TEST_F(ClockTest, RefusesImpossibleDatesAndTimesWithCode5) {
  Clock c(fs, source);
  const std::array<std::array<int, 3>, 5> dates = {{{2, 29, 1987}, {4, 31, 1990}, {13, 1, 1990}, {0, 1, 1990}, {1, 1, 2100}}};
  for (auto d : dates) {
    try {
      c.set_date(d[0], d[1], d[2]);
      ADD_FAILURE() << d[0] << "/" << d[1] << "/" << d[2];
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), 5);
    }
  }
  EXPECT_THROW(c.set_time(24, 0, 0), Error);
  EXPECT_THROW(c.set_time(0, 60, 0), Error);
  EXPECT_EQ(c.date_text(), "12-23-2025");
}

}  // namespace
TEST_F(ClockTest, AnOffsetThatCannotGiveADateOfTheSuiteIsIgnoredAsIfAbsent) {
  const std::pair<const char*, const char*> cases[] = {
      {"9223372036854775807", "12-23-2025"},   // beyond any time arithmetic
      {"-9223372036854775808", "12-23-2025"},
      {"-80000000000", "12-23-2025"},          // about 2535 years back
      {"2335996800", "12-23-2025"},            // 01-01-2100
      {"-1451001600", "12-23-2025"},           // 12-31-1979
      {"12abc", "12-23-2025"},
      {"1e9", "12-23-2025"},
      {"", "12-23-2025"},
      {" 86400\r\n", "12-24-2025"},           // a day on, blanks around it
      {"-1450915200", "01-01-1980"},           // the first day of the suite's years
      {"2335910400", "12-31-2099"},            // and its last
  };
  for (auto [stored, date] : cases) {
    dir.write("VELA.CLK", stored);
    Clock c(fs, source);
    EXPECT_EQ(c.date_text(), date) << stored;
    EXPECT_EQ(c.time_text(), "00:00:00") << stored;
  }
  // Setting the date over an ignored offset starts from the host clock.
  dir.write("VELA.CLK", "-80000000000");
  Clock c(fs, source);
  c.set_date(1, 2, 2026);
  EXPECT_EQ(Clock(fs, source).date_text(), "01-02-2026");
  EXPECT_EQ(dir.read("VELA.CLK"), "864000\n");
}

}  // namespace vela
