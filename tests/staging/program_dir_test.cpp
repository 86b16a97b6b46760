#include <gtest/gtest.h>

#include "shared/configuration.h"
#include "shared/design_record.h"
#include "staging/staging.h"
#include "support/program_dir.h"

namespace vela {
namespace {

TEST(Staging, AFreshProgramDirectoryGetsTheConfigurationAndItsDataFolders) {
  test::ProgramDir dir;
  staging::write_supplied_files(dir.path());
  std::string record = dir.read("VELA-DA3");
  ASSERT_EQ(record.size(), 128u);
  EXPECT_EQ(record.substr(0, 61), "DRIVERS\\" + std::string(53, ' '));
  EXPECT_EQ(record.substr(61, 61), "GRAPHS\\" + std::string(54, ' '));
  EXPECT_EQ(record.substr(122), std::string("\x0F\x00\x01\x00\x01\x00", 6));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "DRIVERS"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "GRAPHS"));
}

TEST(Staging, StagingAgainKeepsTheUsersConfiguration) {
  test::ProgramDir dir;
  staging::write_supplied_files(dir.path());
  dir.write_configuration(test::sample_configuration());
  staging::write_supplied_files(dir.path());
  EXPECT_EQ(dir.read("VELA-DA3"), encode_configuration(test::sample_configuration()));
}

TEST(Staging, TheDesignRecordHoldsNoDriverAndIsKeptWhenStagedAgain) {
  test::ProgramDir dir;
  staging::write_supplied_files(dir.path());
  std::string record = dir.read("VELA-DA4");
  EXPECT_EQ(record, "Brand Unspecified   Model Unspecified   " + std::string(24, '\0'));
  DesignRecord used;
  used.brand_name = "HALVARD ACOUSTICS";
  used.fs = 32;
  dir.write("VELA-DA4", encode_design_record(used));
  staging::write_supplied_files(dir.path());
  EXPECT_EQ(dir.read("VELA-DA4"), encode_design_record(used));
}

TEST(Staging, ProgramsAreCopiedFromTheBuild) {
  test::ProgramDir bin, dir;
  bin.add_program("VELA-2");
  bin.add_program("OTHER");
  staging::copy_programs(bin.path(), dir.path());
  EXPECT_TRUE(dir.exists("VELA-2"));
  EXPECT_FALSE(dir.exists("OTHER"));
  EXPECT_FALSE(dir.exists("VELA-2.new"));
}

}  // namespace
}  // namespace vela
