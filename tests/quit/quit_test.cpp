#include "quit/quit.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/keys.h"
#include "support/program_run.h"

namespace vela {
namespace {

class Quit : public test::ProgramRun<quit::run>, public ::testing::Test {
 protected:
  Quit() { dir.write("VELA-DA2", "SN-000000042V1.2 "); }
};

TEST_F(Quit, ScreenPositions) {
  run();
  EXPECT_EQ(p.text(1, 1, 23), "ONLINE: Quit/Product ID");
  EXPECT_EQ(p.text(1, 64, 17), "ESCAPE: Main Menu");
  for (int row : {2, 19, 24}) EXPECT_EQ(p.row_text(row), std::string(80, '\xC4')) << row;
  EXPECT_EQ(p.text(6, 30, 21), "Version Number: V1.2 ");  // trailing blank of the version kept
  EXPECT_EQ(p.text(8, 27, 27), "Serial Number: SN-000000042");
  EXPECT_EQ(p.text(12, 21, 39), "Press ESCAPE key to return to MAIN MENU");
  EXPECT_EQ(p.text(14, 20, 41), "Press ENTER key to QUIT and return to DOS");
  EXPECT_EQ(p.row_trimmed(20), std::string(36, ' ') + "ORBELLE");
  const struct {
    int row, col;
    const char* text;
  } maker_lines[] = {{21, 27, "Loudspeaker Design Software"},
                     {22, 24, "1 Example Lane, Sampleton EX1 0AA"},
                     {23, 29, "Telephone (555) 555-0142"}};
  for (const auto& m : maker_lines) EXPECT_EQ(p.row_trimmed(m.row), std::string(m.col - 1, ' ') + m.text) << m.row;
  EXPECT_EQ(p.screen().cell(6, 30).fg, 14);
  EXPECT_EQ(p.screen().cell(6, 30).bg, 1);
}

TEST_F(Quit, EnterLeavesAClearedScreenInNeutralColours) {
  p.key(key::f1).key(key::up).key(key::left).type("x").key(key::enter);  // only Enter counts
  EXPECT_TRUE(run().returned_to_system);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(p.row_trimmed(row), "") << row;
  EXPECT_EQ(p.screen().cell(12, 40).fg, 7);
  EXPECT_EQ(p.screen().cell(12, 40).bg, 0);
  EXPECT_EQ(p.screen().border(), 0);
  EXPECT_TRUE(p.started().empty());
}

TEST_F(Quit, EscapeShowsLoadingAndHandsOverToTheMainMenu) {
  p.key(key::f10).key(key::escape);
  EXPECT_EQ(run().handed_over_to, "VELA-2");
  EXPECT_EQ(p.text(1, 9, 28), "Loading...                  ");
  EXPECT_EQ(p.screen().cell(1, 9).fg, 14 + 16);
}

TEST_F(Quit, KeysTypedBeforeTheScreenAreDiscarded) {
  p.type_ahead("\r").key(key::escape);
  EXPECT_EQ(run().handed_over_to, "VELA-2");
}

TEST_F(Quit, MissingProductRecordShowsTheErrorScreenInTheQuitFrame) {
  std::filesystem::remove(dir / "VELA-DA2");
  run();
  EXPECT_EQ(p.text(9, 24, 33), "ERROR CODE: 53.    File not found");
  EXPECT_EQ(p.text(1, 58, 23), "ESCAPE: Quit/Product ID");
  EXPECT_EQ(p.text(16, 16, 48), "Press ENTER or ESCAPE key to return to QUIT MENU");
  for (int row : {2, 19, 24}) EXPECT_EQ(p.row_text(row), std::string(80, '\xC4')) << row;
  EXPECT_EQ(p.row_text(20), std::string(80, ' '));  // the quit frame has no rule on row 20
}

// A product record that stays missing brings the error screen back at every
// Enter; Escape there returns to the shell.
TEST_F(Quit, AMissingProductRecordLeavesAWayBackToTheShell) {
  std::filesystem::remove(dir / "VELA-DA2");
  p.key(key::enter);
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.row_trimmed(16), std::string(10, ' ') + "Press ENTER key to try again or ESCAPE key to return to DOS");
  HeadlessPlatform leaving(dir.path());
  leaving.key(key::enter).key(key::escape);
  EXPECT_TRUE(run(leaving).returned_to_system);
  EXPECT_EQ(leaving.row_trimmed(9), "");
}

TEST_F(Quit, AfterTheErrorScreenTheProductRecordIsReadAgain) {
  int opens = 0;
  p.files().set_fault_hook([&](FileOp op, const std::filesystem::path& path) {
    if (op != FileOp::open || path.filename() != "VELA-DA2") return 0;
    return ++opens == 1 ? ENOENT : 0;  // gone at the first try only
  });
  p.key(key::enter);
  run();
  EXPECT_EQ(p.text(6, 30, 21), "Version Number: V1.2 ");
  EXPECT_EQ(p.text(1, 1, 23), "ONLINE: Quit/Product ID");
  EXPECT_EQ(p.screen().cell(6, 30).fg, 14);
  EXPECT_GT(opens, 1);
}

}  // namespace
}  // namespace vela
