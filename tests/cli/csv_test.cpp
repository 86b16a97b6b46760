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
  Reader reader(text);
  for (const auto& r : rows) {
    auto row = reader.next();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->error.empty()) << row->error;
    EXPECT_EQ(row->fields, r);
  }
  EXPECT_FALSE(reader.next());
}

TEST(Csv, LineEndsAndLineNumbers) {
  Reader reader("a,b\r\n\"x\ny\",2\nlast,\n,tail");
  auto r1 = reader.next(), r2 = reader.next(), r3 = reader.next(), r4 = reader.next();
  ASSERT_TRUE(r1 && r2 && r3 && r4);
  EXPECT_EQ(r1->fields, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(r2->fields, (std::vector<std::string>{"x\ny", "2"}));
  EXPECT_EQ(r2->line, 2);
  EXPECT_EQ(r3->fields, (std::vector<std::string>{"last", ""}));
  EXPECT_EQ(r3->line, 4);
  EXPECT_EQ(r4->fields, (std::vector<std::string>{"", "tail"}));
  EXPECT_FALSE(reader.next());
}

TEST(Csv, DamagedRowsAreReportedAndReadingGoesOn) {
  Reader reader("ok,1\nbad\"quote,2\n\"closed\"after,3\nfine,4\n\"never closed,5\n");
  std::vector<std::pair<int, bool>> seen;  // line, damaged
  while (auto row = reader.next()) seen.push_back({row->line, !row->error.empty()});
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}, {4, false}, {5, true}}));
}

}  // namespace
}  // namespace vela::cli::csv
