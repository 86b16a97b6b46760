#include "cli/csv_models.h"

#include <gtest/gtest.h>

#include "cli/csv.h"
#include "domain/driver_disk.h"

namespace vela::cli {
namespace {

namespace dd = driver_disk;

// A row as it should be handed on: its line, and the model number it
// gives (empty for a refused row).
struct Expected {
  int line;
  std::string number;
  bool operator==(const Expected&) const = default;
};

// A long CSV whose rows are known by construction, with what makes a row
// begin elsewhere than at a line start: quoted fields over several lines
// (one longer than a stretch of the reading), and damaged rows whose rest
// is skipped to the line end although it holds a quote.
struct Text {
  std::string csv = "brand,model,fs,comments\n";
  std::vector<Expected> rows;
  int line = 2;
  std::string end = "\n";

  void good(int i) {
    csv += "brand,M" + std::to_string(i) + ",1,plain" + end;
    rows.push_back({line++, "M" + std::to_string(i)});
  }
  void over_lines(int i, int extra_lines, std::size_t width) {
    csv += "brand,Q" + std::to_string(i) + ",1,\"";
    for (int l = 0; l < extra_lines; ++l) csv += std::string(width, 'x') + "\n";
    csv += "last\"" + end;
    rows.push_back({line, "Q" + std::to_string(i)});
    line += extra_lines + 1;
  }
  // Two damaged rows: a quote inside a plain field skips to the line end,
  // past what looks like the start of a quoted field.
  void damaged(int i) {
    csv += "brand,D" + std::to_string(i) + ",1,bad\"x,\"p" + end + "q\",2" + end;
    rows.push_back({line++, ""});
    rows.push_back({line++, ""});
  }
};

std::vector<Expected> handed_on(const Text& t, std::vector<std::string>* brands = nullptr,
                                std::size_t stretch = CsvModels::stretch_bytes) {
  csv::Reader header(t.csv);
  csv::Reader::Row row;
  EXPECT_TRUE(header.next(row));
  CsvLayout layout;
  EXPECT_EQ(read_csv_header(row.fields, CsvColumns(), layout), "");
  CsvModels models(t.csv, header.position(), header.line(), layout, {}, stretch);
  std::vector<Expected> seen;
  CsvModel m;
  while (models.next(m)) {
    EXPECT_EQ(m.why.empty(), !m.model.record.empty()) << m.line;
    seen.push_back({m.line, dd::trim_right(m.model.record.substr(0, dd::name_width))});
    if (brands && !m.model.brand.empty()) brands->emplace_back(m.model.brand);
  }
  return seen;
}

TEST(CsvModels, RowsComeInTheFilesOrderWithTheirLinesWhereverARowCrossesAStretch) {
  // The filler before the long fields moves where the stretches of 64 KB
  // end, in and around them.
  for (int shift : {0, 7, 40, 333, 4099}) {
    for (const char* end : {"\n", "\r\n"}) {
      Text t;
      t.end = end;
      t.csv += "brand,SHIFT,1," + std::string(static_cast<std::size_t>(shift), 's') + end;
      t.rows.push_back({t.line++, "SHIFT"});
      int i = 0;
      for (; i < 9000; ++i) {
        if (i % 97 == 5) t.over_lines(i, 3, 10);
        else if (i % 131 == 7) t.damaged(i);
        else if (i == 3000) t.over_lines(i, 2500, 60);  // over two stretches whole
        else t.good(i);
      }
      // A quote never closed takes the rest of the text.
      t.csv += std::string("brand,Z,1,\"never closed") + end + "brand,Y,1,x" + end;
      t.rows.push_back({t.line, ""});
      ASSERT_GT(t.csv.size(), std::size_t{4} << 16);
      std::vector<std::string> brands;
      EXPECT_EQ(handed_on(t, &brands), t.rows) << "shift " << shift;
      for (const std::string& b : brands) EXPECT_EQ(b, dd::normalized_name("brand"));
    }
  }
}

TEST(CsvModels, StretchesOfAFewBytesGiveTheSameRows) {
  // Every stretch ends in or next to a long field, a damaged row or a
  // blank line.
  Text t;
  for (int i = 0; i < 60; ++i) {
    if (i % 5 == 1) t.over_lines(i, 1 + i % 4, static_cast<std::size_t>(i % 7));
    else if (i % 7 == 3) t.damaged(i);
    else t.good(i);
    if (i % 11 == 0) {
      t.csv += "\n";
      ++t.line;
    }
  }
  t.csv += "brand,Z,1,\"never closed\n\nbrand,Y,1,x\n";
  t.rows.push_back({t.line, ""});
  for (std::size_t stretch : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{13}, std::size_t{100}})
    EXPECT_EQ(handed_on(t, nullptr, stretch), t.rows) << "stretch " << stretch;
}

TEST(CsvModels, BlankLinesAndAnEmptyRestGiveNoRows) {
  Text t;
  t.csv += "\n\nbrand,A,1,x\n\n";
  EXPECT_EQ(handed_on(t), (std::vector<Expected>{{4, "A"}}));
  Text empty;
  EXPECT_TRUE(handed_on(empty).empty());
}

}  // namespace
}  // namespace vela::cli
