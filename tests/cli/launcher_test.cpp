// The launcher's program directory: made once, the user's files kept.
#include "cli/launcher.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cli_fixture.h"
#include "shared/configuration.h"

namespace vela::test {
namespace {

namespace fs = std::filesystem;

TEST(Launcher, ProgramDirectoryOfTheUser) {
  using cli::user_program_dir;
  EXPECT_EQ(user_program_dir("/x/data", "/home/u"), fs::path("/x/data/vela"));
  EXPECT_EQ(user_program_dir("", "/home/u"), fs::path("/home/u/.local/share/vela"));
  EXPECT_EQ(user_program_dir(nullptr, "/home/u"), fs::path("/home/u/.local/share/vela"));
  EXPECT_EQ(user_program_dir("relative/data", "/home/u"), fs::path("/home/u/.local/share/vela"));
  EXPECT_EQ(user_program_dir(nullptr, nullptr), fs::path());
}

TEST(Launcher, MadeOnceAndKeptAfterwards) {
  ProgramDir root;
  root.make_folder("old");
  root.make_folder("new");
  for (const char* folder : {"old", "new"})
    for (int n = 1; n <= 9; ++n) root.add_program(std::string(folder) + "/VELA-" + std::to_string(n));
  fs::path home = root / "home";

  cli::prepare_program_dir(home, root / "old");
  for (const char* name : {"VELA-DA1", "VELA-DA2", "VELA-DA3", "VELA-DA4", "VELA-DA5", "DRIVERS/BRAND.DAT"})
    EXPECT_TRUE(fs::is_regular_file(home / name)) << name;
  EXPECT_TRUE(fs::is_directory(home / "GRAPHS"));
  EXPECT_EQ(fs::read_symlink(home / "VELA-1"), root / "old" / "VELA-1");

  // The user's own changes: another configuration, a driver data disk of
  // their own, a saved graph. A later start, after the programs moved,
  // keeps them and links the new programs.
  ProgramDir user_files;
  Configuration mine = sample_configuration();
  mine.foreground_color = 14;
  user_files.write_configuration(mine);
  fs::copy_file(user_files / "VELA-DA3", home / "VELA-DA3", fs::copy_options::overwrite_existing);
  std::string config = user_files.read("VELA-DA3");
  const std::string disk = "my own directory";
  std::ofstream(home / "DRIVERS" / "BRAND.DAT", std::ios::binary) << disk;
  std::ofstream(home / "GRAPHS" / "BOX1.GVR") << "graph";

  cli::prepare_program_dir(home, root / "new");
  auto read = [&](const char* name) {
    std::ifstream in(home / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read("VELA-DA3"), config);
  EXPECT_EQ(read("DRIVERS/BRAND.DAT"), disk);
  EXPECT_EQ(read("GRAPHS/BOX1.GVR"), "graph");
  for (int n = 1; n <= 9; ++n)
    EXPECT_EQ(fs::read_symlink(home / ("VELA-" + std::to_string(n))), root / "new" / ("VELA-" + std::to_string(n)));
}

}  // namespace
}  // namespace vela::test
