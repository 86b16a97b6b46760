#include "cli/csv.h"

#include <gtest/gtest.h>

namespace vela::cli::csv {
namespace {

TEST(Csv, FieldsAreQuotedOnlyWhereTheyMustBe) {
  const std::pair<const char*, const char*> cases[] = {
      {"HA-8W", "HA-8W"},           {"", ""},
      {"a,b", "\"a,b\""},           {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {" lead", "\" lead\""},       {"trail ", "\"trail \""},
      {"two\nlines", "\"two\nlines\""},
  };
  for (auto [text, written] : cases) EXPECT_EQ(field(text), written) << text;
}

TEST(Csv, RowsReadBackAsWritten) {
  std::vector<std::vector<std::string>> rows = {
      {"plain", "", "a,b", "\"q\"", " x ", "multi\nline"}, {"", ""}, {"last"}};
  std::string text;
  for (const auto& r : rows) append_row(text, r);
  EXPECT_EQ(rows_of(text), rows);
}

TEST(Csv, LineEndsAndLineNumbers) {
  Reader reader("a,b\r\n\"x\ny\",2\nlast,\n,tail");
  std::vector<std::pair<int, std::vector<std::string>>> seen;
  Reader::Row row;
  while (reader.next(row)) seen.push_back({row.line, {row.fields.begin(), row.fields.end()}});
  using Fields = std::vector<std::string>;
  EXPECT_EQ(seen, (std::vector<std::pair<int, Fields>>{
                      {1, {"a", "b"}}, {2, {"x\ny", "2"}}, {4, {"last", ""}}, {5, {"", "tail"}}}));
}

TEST(Csv, DamagedRowsAreReportedAndReadingGoesOn) {
  Reader reader("ok,1\nbad\"quote,2\n\"closed\"after,3\nfine,4\n\"never closed,5\n");
  std::vector<std::pair<int, bool>> seen;  // line, damaged
  Reader::Row row;
  while (reader.next(row)) seen.push_back({row.line, !row.error.empty()});
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}, {4, false}, {5, true}}));
}

}  // namespace
}  // namespace vela::cli::csv
