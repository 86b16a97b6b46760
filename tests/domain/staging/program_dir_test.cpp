/*
 * Checks what staging puts into a program directory and what it leaves alone when it runs again.
 * The tests stage into an empty ProgramDir, compare the files byte for byte, then change or remove
 * something as a user would and stage a second time. The configuration, the design record and a
 * deleted graph must come through that second call as the user left them.
 */
#include <gtest/gtest.h>

#include "domain/configuration.h"
#include "domain/design_record.h"
#include "domain/graph_disk.h"
#include "domain/graph_image.h"
#include "domain/staging.h"
#include "support/program_dir.h"

namespace vela {
namespace {

TEST(Staging, AFreshProgramDirectoryGetsTheConfigurationAndItsDataFolders) {
  test::ProgramDir dir;
  staging::write_supplied_files(dir.path());
  std::string record = dir.read("VELA-DA3");
  // Two locations of 61 characters and 6 bytes of numbers: 61 + 61 + 6 = 128.
  ASSERT_EQ(record.size(), 128u);
  EXPECT_EQ(record.substr(0, 61), "DRIVERS\\" + std::string(53, ' '));
  EXPECT_EQ(record.substr(61, 61), "GRAPHS\\" + std::string(54, ' '));
  // The explicit length is needed because the literal holds zero bytes; without it the string
  // would end after \x0F.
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
  // Two names padded to 20 characters, then 24 zero bytes, 64 in all.
  EXPECT_EQ(record, "Brand Unspecified   Model Unspecified   " + std::string(24, '\0'));
  DesignRecord used;
  used.brand_name = "HALVARD ACOUSTICS";
  used.fs = 32;
  dir.write("VELA-DA4", encode_design_record(used));
  staging::write_supplied_files(dir.path());
  EXPECT_EQ(dir.read("VELA-DA4"), encode_design_record(used));
}

TEST(Staging, TheGraphsFolderIsAGraphDataDiskWithTwoSampleGraphs) {
  test::ProgramDir dir;
  staging::write_supplied_files(dir.path());
  std::string marker(graph_marker_label);
  marker.resize(75, ' ');
  EXPECT_EQ(dir.read("GRAPHS/VELA.CRL"), marker);
  const std::pair<const char*, const char*> graphs[] = {{"GRAPHS/HA10W.GSR", "Sealed/14 dB Graph"},
                                                        {"GRAPHS/HA10W.GVR", "Vented/14 dB Graph"}};
  // Both screens outlive the loop because their curves are compared with each other afterwards.
  GraphicsScreen shown[2];
  for (int k = 0; k < 2; ++k) {
    auto [file, area] = graphs[k];
    GraphicsScreen& g = shown[k];
    load_graph_bytes(dir.read(file), g);
    EXPECT_EQ(g.text(1, 9, 18), area);
    EXPECT_EQ(g.text(4, 1, 17), "HALVARD ACOUSTICS");
    EXPECT_EQ(g.text(23, 60, 5), "HA10W");
  }
  // The two curves differ in the plot area (right of the panel, above the
  // prompt box), where the axes are the same.
  int differing = 0;
  for (int y = 13; y < 172; ++y)
    for (int x = 161; x < 640; ++x) differing += shown[0].point(x, y) != shown[1].point(x, y);
  // The threshold asks for clearly different curves, not a few stray pixels.
  EXPECT_GT(differing, 100);
  // A graph the user deleted stays deleted when staged again.
  std::filesystem::remove(dir / "GRAPHS" / "HA10W.GSR");
  // The folder and its marker are still there, so this call must not take the missing graph for a
  // fresh directory.
  staging::write_supplied_files(dir.path());
  EXPECT_FALSE(dir.exists("GRAPHS/HA10W.GSR"));
  EXPECT_EQ(dir.read("GRAPHS/VELA.CRL"), marker);
}

TEST(Staging, ProgramsAreCopiedFromTheBuild) {
  test::ProgramDir bin, dir;
  bin.add_program("VELA-2");
  bin.add_program("OTHER");
  staging::copy_programs(bin.path(), dir.path());
  EXPECT_TRUE(dir.exists("VELA-2"));
  EXPECT_FALSE(dir.exists("OTHER"));
  // No file under the .new name may stay behind next to the copied program.
  EXPECT_FALSE(dir.exists("VELA-2.new"));
}

}  // namespace
}  // namespace vela
