// The launcher's program directory: made once, the user's files kept.
#include "cli/launcher.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <map>

#include "cli_fixture.h"
#include "domain/configuration.h"

extern char** environ;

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
  // A relative HOME is taken from the current folder, so that starting the
  // suite there does not depend on where it changes to.
  EXPECT_EQ(user_program_dir(nullptr, "rel/home"), fs::current_path() / "rel/home/.local/share/vela");
}

// Two starts at once on first use, as real processes: both succeed and the
// directory they make is the one a start alone makes.
TEST(Launcher, TwoStartsAtOnceOnFirstUse) {
  ProgramDir root;
  auto start = [&](const fs::path& dir) {
    pid_t pid = 0;
    std::string tool = VELA_TOOL, command = "start", dir_option = "--dir", where = dir.string(), only = "--prepare-only";
    char* argv[] = {tool.data(), command.data(), dir_option.data(), where.data(), only.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    EXPECT_EQ(::posix_spawn(&pid, VELA_TOOL, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  };
  auto status_of = [](pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(status_of(start(root / "alone")), 0);
  auto contents = [](const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      std::string name = fs::relative(e.path(), dir).string();
      if (fs::is_symlink(e.symlink_status())) files[name] = "-> " + fs::read_symlink(e.path()).string();
      else if (fs::is_regular_file(e.symlink_status())) {
        std::ifstream in(e.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
      }
    }
    return files;
  };
  const std::map<std::string, std::string> alone = contents(root / "alone");
  for (int round = 0; round < 20; ++round) {
    fs::path dir = root / ("both" + std::to_string(round));
    pid_t a = start(dir), b = start(dir);
    EXPECT_EQ(status_of(a), 0) << round;
    EXPECT_EQ(status_of(b), 0) << round;
    EXPECT_EQ(contents(dir), alone) << round;
  }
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
