// vela response: the table the design program computes, its power column,
// the suggestions, and the ranges of the entry fields.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "cli/response_table.h"
#include "cli_fixture.h"
#include "cli/csv.h"
#include "platform/keys.h"
#include "shared/design_record.h"
#include "shared/number_format.h"
#include "system_design/design.h"

namespace vela::test {
namespace {

// The design program on a headless platform that writes down its graph
// read-out (frequency and level) whenever it waits for a key.
class ReadoutRecorder : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  std::map<std::string, std::string> seen;  // frequency text -> level text

 protected:
  // A wait for a key is the moment when the read-out stands finished on the screen. The two labels
  // tell the graph from other screens, whose text at these columns would otherwise enter the map.
  // The key itself then comes from the base class.
  int wait_for_key(int wait_ms) override {
    if (graphics_mode() && text(22, 3, 6) == "Hertz:" && text(23, 6, 3) == "dB:")
      seen[trimmed(text(22, 9, 9))] = trimmed(text(23, 9, 9));
    return HeadlessPlatform::wait_for_key(wait_ms);
  }

 private:
  // A field of blanks gives an empty text, since substr would throw when started at npos. The end
  // is inclusive, hence the + 1: with two blanks before "20", a is 2 and b is 3, which gives two
  // characters.
  static std::string trimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
  }
};

std::vector<std::vector<std::string>> csv_rows(const std::string& text) { return cli::csv::rows_of(text); }

// The console's stored levels, read off its graph read-out at indices 1 to
// 133, equal the table's stored column at the same frequencies.
TEST(Response, TableEqualsTheDesignProgramsStoredLevels) {
  struct Case {
    const char* keys;  // system type and scale, the driver, the box, no filter
    std::vector<std::string> args;
  };
  // Keys and arguments describe the same design twice and must be changed together. The second
  // answer picks the scale, so 1, 2 and 3 stand against --scale 14, 35 and 70. In the last case Y
  // to the filter is followed by 25 and 1.5, the --fp and --filter-q of the command.
  const Case cases[] = {
      {"1\r1\rE\r30\r.4\r100\r50\rN\rN\r",
       {"sealed", "--fs", "30", "--qts", ".4", "--vas", "100", "--vb", "50", "--filling", "n", "--scale", "14"}},
      {"1\r2\rE\r30\r.4\r100\r50\rY\rN\r",
       {"sealed", "--fs", "30", "--qts", ".4", "--vas", "100", "--vb", "50", "--filling", "y", "--scale", "35"}},
      {"2\r1\rE\r30\r.4\r100\r50\r30\r7\rN\r",
       {"vented", "--fs", "30", "--qts", ".4", "--vas", "100", "--vb", "50", "--fb", "30", "--ql", "7", "--scale",
        "14"}},
      {"2\r3\rE\r30\r.4\r100\r50\r30\r7\rY\r25\r1.5\r",
       {"vented", "--fs", "30", "--qts", ".4", "--vas", "100", "--vb", "50", "--fb", "30", "--ql", "7", "--fp",
        "25", "--filter-q", "1.5", "--scale", "70"}},
  };
  for (const Case& c : cases) {
    ProgramDir dir;
    Configuration config = sample_configuration();
    config.graph_data_location = "GRAPHS\\";
    dir.write_configuration(config);
    dir.make_folder("GRAPHS");
    dir.write("GRAPHS/VELA.CRL", std::string(75, ' '));
    dir.write("VELA-DA4", encode_design_record(DesignRecord{}));
    ReadoutRecorder p(dir.path());
    p.type(c.keys);
    for (int i = 0; i < 133; ++i) p.key(key::f2);
    run_headless(p, system_design::run_system_design);
    ASSERT_EQ(p.seen.size(), 133u) << c.keys;

    std::vector<std::string> args = {"response"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    VelaRun r = run_vela(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = csv_rows(r.out);
    // The header and 135 frequencies: the 133 of the read-out and the two ends of the grid.
    ASSERT_EQ(rows.size(), 136u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"hz", "db", "db_unrounded"}));
    int compared = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      // The map's keys are trimmed, so the first character of number_text's result, the place of
      // the sign, is dropped to match them. Frequencies are positive, so no minus sign is lost.
      std::string hz = number_text(std::stod(rows[i][0])).substr(1);
      auto console = p.seen.find(hz);
      if (console == p.seen.end()) continue;  // 10 Hz and 1000 Hz are never under the read-out
      // Both levels pass through float and number_text, so they are compared in one notation and a
      // difference in spelling, such as a leading zero, does not count.
      EXPECT_EQ(number_text(std::stof(rows[i][1])), number_text(std::stof(console->second)))
          << c.keys << " at " << hz << " Hz";
      ++compared;
    }
    // Rows without a counterpart are skipped above, so a mismatch in the frequency texts would
    // leave nothing compared and nothing failed. The count rules that out.
    EXPECT_EQ(compared, 133) << c.keys;
  }
}

// The two worked power cases: Fs 30, Qts .4, Qes .45, Vas 100, Vb 50, Vd 200,
// Pe 100, no filter; sealed without filling, vented at Fb 30 with QL 7.
TEST(Response, PowerColumnOfTheWorkedCases) {
  const std::vector<std::string> driver = {"--fs", "30", "--qts", ".4", "--vas", "100", "--vb", "50", "--power",
                                           "--qes", ".45", "--vd", "200", "--pe", "100"};
  // The unclipped power is checked to within 0.05, while the stored one is compared as text and
  // has to agree to its last digit. At 100 Hz the sealed box gives 345.9 watts, above the 100 of
  // --pe, so the stored column holds 100.
  struct Expected {
    int row;  // 1 + grid index: 10 Hz, 20 Hz, 100 Hz
    double unclipped;
    const char* stored;
  };
  const std::pair<std::vector<std::string>, std::vector<Expected>> cases[] = {
      {{"sealed", "--filling", "n"}, {{1, 21.78, "21.77"}, {21, 23.13, "23.12"}, {68, 345.9, "100"}}},
      {{"vented", "--fb", "30", "--ql", "7"}, {{1, 2.33, "2.32"}, {21, 9.66, "9.65"}, {68, 283.8, "100"}}},
  };
  for (const auto& [type, expected] : cases) {
    std::vector<std::string> args = {"response"};
    args.insert(args.end(), type.begin(), type.end());
    args.insert(args.end(), driver.begin(), driver.end());
    VelaRun r = run_vela(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = csv_rows(r.out);
    ASSERT_EQ(rows.size(), 136u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"hz", "db", "db_unrounded", "watts", "watts_unclipped"}));
    for (const Expected& e : expected) {
      EXPECT_NEAR(std::stod(rows[e.row][4]), e.unclipped, 0.05) << type[0] << " row " << e.row;
      EXPECT_EQ(rows[e.row][3], e.stored) << type[0] << " row " << e.row;
    }
  }
}

TEST(Response, AConeStandingStillAllowsUnboundedPowerAndTheTableGoesOn) {
  // Fs = Fb = 40 Hz with QL 100000: at 40 Hz (row 41) no power moves the cone.
  VelaRun r = run_vela({"response", "vented", "--fs", "40", "--qts", ".4", "--vas", "100", "--vb", "50", "--fb",
                        "40", "--ql", "100000", "--power", "--qes", ".45", "--vd", "200", "--pe", "100"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto rows = csv_rows(r.out);
  ASSERT_EQ(rows.size(), 136u);
  EXPECT_EQ(rows[41][0], "40");
  EXPECT_EQ(rows[41][3], "100");
  EXPECT_EQ(rows[41][4], "inf");
  // stod accepts the text inf, so converting the last row would prove nothing without isfinite.
  EXPECT_TRUE(std::isfinite(std::stod(rows[135][4])));  // the rows after it have their powers
}

TEST(Response, SuggestionsAsThePromptsShowThem) {
  const std::vector<std::string> driver = {"--fs", "30", "--qts", ".4", "--vas", "100"};
  auto suggest = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"response"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), driver.begin(), driver.end());
    args.push_back("--suggest");
    return run_vela(args);
  };
  // What is suggested depends on what is given. Qtc/Fc appears once the box and its filling are
  // known, and FB4 once --vb is there, while FB6 comes without it. The table format keeps the
  // blank before the vented names that the CSV leaves out.
  EXPECT_EQ(suggest({"sealed"}).out, "name,value\nVBU,14.9\nVBF,9.5\n");
  EXPECT_EQ(suggest({"sealed", "--vb", "50", "--filling", "n"}).out, "name,value\nVBU,14.9\nVBF,9.5\nQtc/Fc,.65/52\n");
  EXPECT_EQ(suggest({"vented", "--vb", "50"}).out, "name,value\nVB4,97\nVB6,66\nFB4,37\nFB6,23\n");
  EXPECT_EQ(suggest({"vented", "--format", "table"}).out, "name  value\n VB4     97\n VB6     66\n FB6     23\n");

  // Qts 1.25 leaves VBF without a divisor; the others are still given.
  VelaRun r = run_vela({"response", "sealed", "--fs", "30", "--qts", "1.25", "--vas", "100", "--suggest"});
  // One failed suggestion makes the status 1 and sends its message to the error stream, but the
  // finished row stays on standard output. The negative volume is passed on as calculated.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "name,value\nVBU,-476.5\n");
  EXPECT_EQ(r.err, "vela: VBF: Division by zero\n");
}

TEST(Response, ValuesOutsideTheFieldsRangesAndMissingValues) {
  const std::vector<std::string> sealed = {"response", "sealed", "--fs", "30",  "--qts",     ".4",
                                           "--vas",    "100",    "--vb", "50", "--filling", "n"};
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--fs", "0"}, "--fs 0: out of range, from 1 to 20000"},
      {{"--fs", "20001"}, "--fs 20001: out of range, from 1 to 20000"},
      {{"--vas", "0.001"}, "--vas 0.001: out of range, above 0.001 up to 100000"},
      {{"--qts", "12abc"}, "--qts 12abc: not a number"},
      {{"--vb", ""}, "--vb : not a number"},
      {{"--filling", "maybe"}, "--filling maybe: y or n"},
      {{"--fp", "25"}, "--fp and --filter-q go together"},
      {{"--fp", "25", "--filter-q", "0.001"}, "--filter-q 0.001: out of range, from 0.01 to 100"},
      {{"--fb", "30"}, "--fb is for vented designs"},
      {{"--qes", ".4"}, "--qes goes with --power"},
      {{"--power", "--qes", ".4", "--vd", "200"}, "--pe is required"},
      {{"--power", "--qes", ".4", "--vd", "200", "--pe", "1001"}, "--pe 1001: out of range, from 1 to 1000"},
      {{"--scale", "20"}, "--scale 20: 14, 35 or 70"},
      {{"--format", "json"}, "--format json: csv or table"},
  };
  for (const auto& [change, message] : cases) {
    std::vector<std::string> args = sealed;
    for (std::size_t i = 0; i < change.size(); ++i) {
      auto at = std::find(args.begin(), args.end(), change[i]);
      // The next item is this option's value unless it begins with two dashes. So --power followed
      // by --qes has none, while the empty text after --vb counts as one.
      bool valued = i + 1 < change.size() && change[i + 1].rfind("--", 0) != 0;
      // An option of the base command gets its value replaced in place, as --fs 0 turns the 30
      // into 0; others are appended. The base options have values, so the place after a found one
      // exists. Advancing i steps over the value, which would otherwise be treated as an option of
      // its own.
      if (at != args.end() && valued) {
        *(at + 1) = change[++i];
      } else {
        args.push_back(change[i]);
        if (valued) args.push_back(change[++i]);
      }
    }
    VelaRun r = run_vela(args);
    // Status 2 is for a command that cannot be carried out as given, unlike the 1 of a failed
    // suggestion, and standard output stays empty.
    EXPECT_EQ(r.status, 2) << message;
    EXPECT_EQ(r.err, "vela: " + message + "\n");
    EXPECT_EQ(r.out, "");
  }
  VelaRun vented = run_vela({"response", "vented", "--fs", "30", "--qts", ".4", "--vas", "100", "--vb", "50", "--ql", "7"});
  EXPECT_EQ(vented.status, 2);
  EXPECT_EQ(vented.err, "vela: --fb is required\n");
}

}  // namespace
}  // namespace vela::test
