/*
 * Checks that load_configuration reads the record written to the program directory and puts its
 * foreground, background and border colours on the session's screen.
 */
#include "console/session.h"

#include <gtest/gtest.h>

#include "support/program_dir.h"

namespace vela {
namespace {

TEST(SessionConfiguration, LoadingTheRecordAppliesItsColours) {
  test::ProgramDir dir;
  HeadlessPlatform p(dir.path());
  dir.write_configuration(test::sample_configuration());
  Session s(p, EditorVariant::standard);
  load_configuration(s);
  EXPECT_EQ(s.screen().fg(), 14);
  EXPECT_EQ(s.screen().bg(), 1);
  EXPECT_EQ(s.screen().border(), 1);
}

}  // namespace
}  // namespace vela
