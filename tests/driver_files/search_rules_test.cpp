// The match test of the parameter search, the box search's fit table and
// the texts of the search reports.
#include <gtest/gtest.h>

#include <cmath>

#include "driver_files/search_criteria.h"
#include "driver_files/search_fit_table.h"
#include "driver_files/search_report.h"

namespace vela::driver_files {
namespace {

using driver_disk::Field;

constexpr int idx(Field f) { return static_cast<int>(f); }

struct Model {
  std::array<float, driver_disk::field_count> values{};
  Model& set(Field f, float v) {
    values[static_cast<std::size_t>(idx(f))] = v;
    return *this;
  }
};

Match match(const SearchCriteria& c, const Model& m) {
  return match_test(c, [&](int i) { return m.values[static_cast<std::size_t>(i)]; });
}

SearchCriteria select(std::initializer_list<std::tuple<Field, float, float>> ranges) {
  SearchCriteria c{};
  for (auto [f, lower, upper] : ranges) c[static_cast<std::size_t>(idx(f))] = {true, lower, upper};
  return c;
}

TEST(ParameterMatch, LimitsAreInclusive) {
  SearchCriteria c = select({{Field::fs, 20, 40}});
  struct Case {
    float fs;
    Match expected;
  } cases[] = {{20, Match::inside}, {40, Match::inside}, {30, Match::inside},
               {19.99f, Match::excluded}, {40.01f, Match::excluded}, {0, Match::missing}};
  for (const Case& k : cases) EXPECT_EQ(match(c, Model{}.set(Field::fs, k.fs)), k.expected) << k.fs;
}

TEST(ParameterMatch, FirstMissingOrExcludedFieldDecides) {
  SearchCriteria c = select({{Field::fs, 20, 40}, {Field::qes, 0.2f, 0.5f}, {Field::vas, 10, 50}});
  // Qes missing wins over a later Vas outside its range.
  EXPECT_EQ(match(c, Model{}.set(Field::fs, 30).set(Field::vas, 99)), Match::missing);
  // An earlier Fs outside its range excludes before the missing Qes is seen.
  EXPECT_EQ(match(c, Model{}.set(Field::fs, 50)), Match::excluded);
  // Everything inside; unselected fields (Qts here, 0) do not matter.
  EXPECT_EQ(match(c, Model{}.set(Field::fs, 30).set(Field::qes, 0.3f).set(Field::vas, 10)), Match::inside);
  // A note field is searched like the parameters.
  SearchCriteria notes = select({{Field::note_4, 1, 2}});
  EXPECT_EQ(match(notes, Model{}.set(Field::note_4, 3)), Match::excluded);
  EXPECT_EQ(match(notes, Model{}.set(Field::note_4, 1.5f)), Match::inside);
}

TEST(ParameterMatch, NothingSelectedListsEveryModel) {
  EXPECT_EQ(match(SearchCriteria{}, Model{}), Match::inside);
}

TEST(ParameterMatch, ResultLineMarksMissingData) {
  EXPECT_EQ(parameter_result_line("ACME", "W8", Match::inside), "ACME                W8                  ");
  EXPECT_EQ(parameter_result_line("ACME", "W8", Match::missing),
            "ACME                W8                  (MISSING DATA)");
}

TEST(SearchFields, NamesUnitsAndNotes) {
  SearchFields f = search_fields({"Cone", "", "Magnet (g)", "X"});
  EXPECT_EQ(f[idx(Field::vd)].name, "Vd");
  EXPECT_EQ(f[idx(Field::vd)].unit, "Cubic Centimeters");
  EXPECT_EQ(f[idx(Field::ref_eff)].name, "Ref Eff");
  EXPECT_EQ(f[idx(Field::ref_eff)].unit, "Percent");
  EXPECT_EQ(f[idx(Field::note_1)].name, "Cone");
  EXPECT_EQ(f[idx(Field::note_2)].name, "");
  EXPECT_EQ(f[idx(Field::note_3)].unit, "");
}

SystemSpecification spec(float vb, float f3, std::string_view code, float variance) {
  return {vb, f3, alignment_of(code), variance};
}

TEST(FitTable, VentedB6Row21) {
  FitTable t = compute_fit_table(spec(50, 30, "6", 10));
  const FitRow& row = t.rows[20];
  EXPECT_NEAR(row.qts.ideal, 0.30f, 1e-5);
  EXPECT_NEAR(row.fs.ideal, 30.0f, 1e-4);
  EXPECT_NEAR(row.vas.ideal, 135.5f, 0.05);
  EXPECT_NEAR(row.fs.lower, 27.0f, 1e-4);
  EXPECT_NEAR(row.fs.upper, 33.0f, 1e-4);
  EXPECT_TRUE(t.fits(28, 0.31f, 140));
  EXPECT_FALSE(t.fits(28, 0.31f, 200));
}

TEST(FitTable, RowsFollowEachAlignmentsFormulas) {
  // Row 41 has q = 0.50.
  FitTable b4 = compute_fit_table(spec(40, 50, "4", 5));
  EXPECT_NEAR(b4.rows[40].fs.ideal, 50 / std::pow(0.5, -1.4) * 3.571429, 1e-3);
  EXPECT_NEAR(b4.rows[40].vas.ideal, 40 / (std::pow(0.5, 3.3) * 20), 1e-3);
  FitTable b2 = compute_fit_table(spec(40, 50, "2", 5));
  EXPECT_NEAR(b2.rows[40].fs.ideal, 0.5 * 50 * 1.14482, 1e-3);
  EXPECT_NEAR(b2.rows[40].vas.ideal, ((1.111111 / 0.5) * (1.111111 / 0.5) - 1) * 40, 1e-3);
  EXPECT_NEAR(b2.rows[80].qts.ideal, 0.90f, 1e-4);
  EXPECT_NEAR(b2.rows[40].qts.lower, 0.475f, 1e-5);
  EXPECT_NEAR(b2.rows[40].qts.upper, 0.525f, 1e-5);
}

TEST(FitTable, VentedRowsStopAtQ060) {
  // A driver that matches row 61 (q = 0.70) and no earlier row: found by a
  // sealed search, never by a vented one, although the row is computed.
  for (std::string_view code : {"2", "4", "6"}) {
    FitTable t = compute_fit_table(spec(50, 30, code, 1));
    const FitRow& row61 = t.rows[60];
    bool found = t.fits(row61.fs.ideal, row61.qts.ideal, row61.vas.ideal);
    EXPECT_EQ(found, code == "2") << code;
    const FitRow& row51 = t.rows[50];
    EXPECT_EQ(t.fit_row(row51.fs.ideal, row51.qts.ideal, row51.vas.ideal), 51) << code;
  }
}

TEST(FitTable, MissingValuesFitOnlyAtFullVariance) {
  for (std::string_view code : {"2", "4", "6"}) {
    EXPECT_FALSE(compute_fit_table(spec(50, 30, code, 99)).fits(0, 0, 0)) << code;
    // At 100 % every lower bound is 0, so zeros fit at the first row.
    FitTable full = compute_fit_table(spec(50, 30, code, 100));
    for (std::size_t i = 0; i < full.rows.size(); ++i) {
      const FitRow& row = full.rows[i];
      EXPECT_EQ(row.qts.lower, 0.0f) << code << " row " << i + 1;
      EXPECT_EQ(row.fs.lower, 0.0f) << code << " row " << i + 1;
      EXPECT_EQ(row.vas.lower, 0.0f) << code << " row " << i + 1;
    }
    EXPECT_EQ(full.fit_row(0, 0, 0), 1) << code;
  }
}

TEST(FitTable, AlignmentCodes) {
  EXPECT_EQ(alignment_of("2"), Alignment::sealed_b2);
  EXPECT_EQ(alignment_name(Alignment::vented_b4), "Vented, B4");
  EXPECT_EQ(alignment_name(*alignment_of("6")), "Vented, B6");
  for (std::string_view bad : {"", "3", "22", " 2", "2 "}) EXPECT_FALSE(alignment_of(bad)) << bad;
}

TEST(SearchReport, ParameterHeaderAndTotals) {
  SearchCriteria c = select({{Field::fs, 20, 40}, {Field::sd, 0.02f, 0.05f}});
  std::vector<std::string> lines = parameter_report_header("12-24-1987", search_fields({}), c);
  std::string hyphens(79, '-');
  std::vector<std::string> expected = {
      "                         VELACRAFT",
      "                           ORBELLE",
      "",
      "REPORT: Brand/Model Search                                     DATE: 12-24-1987",
      hyphens,
      "Fs SORTED FROM  20  TO  40 ",
      "Sd SORTED FROM  .02  TO  .05 ",
      hyphens,
      "BRAND NAME          MODEL NUMBER",
      hyphens,
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(report_totals(1234, 5),
            (std::vector<std::string>{hyphens, "Total models searched: 1234        Total models found: 5 "}));
}

TEST(SearchReport, BoxHeaderAndResultLine) {
  std::vector<std::string> lines = box_report_header("01-02-1990", spec(50, 30, "6", 10));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[3], "REPORT: Brand/Model Search for Box/F3                          DATE: 01-02-1990");
  EXPECT_EQ(lines[5], "Specified Enclosure Volume:  50  liters");
  EXPECT_EQ(lines[6], "Specified System Low Frequency Cut-off (-3 dB):  30  hertz");
  EXPECT_EQ(lines[7], "Specified System Alignment: Vented, B6");
  EXPECT_EQ(lines[8], "Specified Parameter Variance:  10  percent");
  EXPECT_EQ(lines[10], box_columns);
  // The piston area starts in column 60.
  EXPECT_EQ(box_result_line("ACME", "W8", 0.65f, 0.0214f),
            "ACME                W8                   .65 " + std::string(14, ' ') + " .0214 ");
  EXPECT_EQ(box_result_line("ACME", "W8", 0, 0).substr(40), " 0 " + std::string(16, ' ') + " 0 ");
}

}  // namespace
}  // namespace vela::driver_files
