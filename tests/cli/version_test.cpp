// vela --version: the suite's one version, as the quit screen shows it.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "staging/staging.h"

namespace vela::test {
namespace {

TEST(Version, IsTheVersionTheQuitScreenShows) {
  ProgramDir dir;
  staging::write_supplied_files(dir.path());
  std::string shown = dir.read("VELA-DA2").substr(12, 5);
  shown.erase(shown.find_last_not_of(' ') + 1);
  ASSERT_FALSE(shown.empty());
  VelaRun r = run_vela({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "vela " + shown);
  EXPECT_NE(r.out.find("GPL-2.0-or-later"), std::string::npos);
}

}  // namespace
}  // namespace vela::test
