#pragma once
// A program directory with a configuration (14 on 1) and a main menu to hand
// over to, and the crossover program run headless on it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "crossover/crossover.h"
#include "support/program_run.h"

namespace vela::crossover::test_support {

class CrossoverRun : public vela::test::ProgramRun<crossover::run>, public ::testing::Test {
 protected:
  // Runs the keys typed so far and checks that the program waits for more.
  void run_until_waiting() { ASSERT_TRUE(run().script_ended); }

  // A new run on the same program directory with these keys, then the
  // extra key codes; it must end waiting for more.
  std::unique_ptr<HeadlessPlatform> waiting_after(std::string_view keys, std::initializer_list<int> then = {}) {
    auto platform = std::make_unique<HeadlessPlatform>(dir.path());
    platform->type(keys);
    for (int k : then) platform->key(k);
    EXPECT_TRUE(run(*platform).script_ended) << "keys " << vela::test::spell(keys);
    return platform;
  }

  // What stands in the value field of a row, blanks trimmed.
  std::string value(int row) const {
    std::string t = p.text(row, 67, 14);
    auto first = t.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
  }
  // The row of the field the editor waits in.
  int active_row() const { return p.screen().row(); }
};

// The status line names this area, followed by a blank.
inline std::string area_of(const HeadlessPlatform& p, std::string_view area) {
  return p.text(1, 1, 8 + static_cast<int>(area.size()) + 1);
}
inline std::string shown_area(std::string_view area) { return "ONLINE: " + std::string(area) + " "; }
// The escape text as it ends row 1.
inline std::string escape_of(const HeadlessPlatform& p, std::string_view escape_text) {
  int length = 8 + static_cast<int>(escape_text.size());
  return p.text(1, 81 - length, length);
}
inline std::string shown_escape(std::string_view escape_text) { return "ESCAPE: " + std::string(escape_text); }

// Keys from the Crossover Design Menu to each calculator.
inline constexpr const char* six_db = "1\r1\r";
inline constexpr const char* twelve_db_3 = "1\r2\r";
inline constexpr const char* twelve_db_6 = "1\r3\r";
inline constexpr const char* eighteen_db = "1\r4\r";
inline constexpr const char* twenty_four_db = "1\r5\r";
inline constexpr const char* resonance = "2\r1\r";
inline constexpr const char* via_inductance = "2\r2\r";
inline constexpr const char* via_curve = "2\r3\r";
inline constexpr const char* lpad = "3\r1\r";

}  // namespace vela::crossover::test_support
