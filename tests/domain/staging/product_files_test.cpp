#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text_files.h"
#include "domain/staging.h"
#include "support/program_dir.h"

namespace vela {
namespace {

TEST(ProductFiles, ProductRecordHoldsASerialAndAVersionOfTheirWidths) {
  test::ProgramDir dir;
  dir.write("VELA-DA2", std::string(40, 'x'));  // an older, longer file is replaced
  staging::write_supplied_files(dir.path());
  std::string record = dir.read("VELA-DA2");
  ASSERT_EQ(record.size(), 17u);
  EXPECT_TRUE(std::all_of(record.begin(), record.end(), [](char c) { return c >= 32 && c < 127; }));
  EXPECT_NE(record.substr(0, 12).find_first_not_of(' '), std::string::npos);  // a serial text
  EXPECT_NE(record.substr(12, 5).find_first_not_of(' '), std::string::npos);  // a version text
}

TEST(ProductFiles, NewsTextReadsOneItemPerLineThatFitsARow) {
  test::ProgramDir dir;
  staging::write_supplied_files(dir.path());
  std::string text = dir.read("VELA-DA5");
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  auto lines = std::count(text.begin(), text.end(), '\n');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), lines);
  FileSystem files(dir.path());
  TextReader reader(files, "VELA-DA5");
  long items = 0;
  while (!reader.eof()) {
    std::string item = reader.read_item();
    EXPECT_LE(item.size(), 79u) << item;
    ++items;
  }
  // A comma outside quotes would split a line into two rows.
  EXPECT_EQ(items, lines);
}

// The two files no program writes are supplied read-only; staging again
// replaces them all the same.
TEST(ProductFiles, StagedReadOnlyAndReplacedByStagingAgain) {
  test::ProgramDir dir;
  staging::write_supplied_files(dir.path());
  for (const char* name : {"VELA-DA2", "VELA-DA5"}) {
    auto perms = std::filesystem::status(dir / name).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read)
        << name;
  }
  const std::string news = dir.read("VELA-DA5");
  staging::write_supplied_files(dir.path());
  EXPECT_EQ(dir.read("VELA-DA5"), news);
  EXPECT_EQ(dir.read("VELA-DA2").size(), 17u);
}

}  // namespace
}  // namespace vela
