// Failures end on the error screen; it goes on at the Utilities Menu, in the
// neutral colours, or reads the configuration again when that failed.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/file_system.h"
#include "platform/keys.h"
#include "utilities_fixture.h"

namespace vela {
namespace {

class UtilitiesErrors : public test::UtilitiesTest, public ::testing::Test {
 protected:
  // The code line as it stands from column `col`.
  void expect_error_screen(int col, const std::string& code_line,
                           const std::string& last_line =
                               std::string(13, ' ') + "Press ENTER or ESCAPE key to return to UTILITIES MENU") {
    EXPECT_EQ(p.text(1, 1, 21), "ONLINE: Error Control");
    EXPECT_EQ(p.text(1, 59, 22), "ESCAPE: Utilities Menu");
    EXPECT_EQ(p.row_trimmed(9), std::string(static_cast<std::size_t>(col - 1), ' ') + code_line);
    EXPECT_EQ(p.row_trimmed(16), last_line);
  }
};

// A Qts of 1.111111 makes 1.1111111 / Qts exactly 1, so the sealed volume
// would be divided by 0.
TEST_F(UtilitiesErrors, ZeroDivisorOfTheSealedBoxEndsOnTheErrorScreen) {
  p.type("9\r30\r1.111111\r50\r");
  run();
  expect_error_screen(23, "ERROR CODE: 11.    Division by zero");
  EXPECT_EQ(p.row_trimmed(8), "");  // nothing of the results is shown
}

TEST_F(UtilitiesErrors, AfterAnErrorTheMenuComesBackInTheNeutralColoursAndStaysSo) {
  p.type("9\r30\r1.111111\r50\r");
  p.type_while_busy("\r");  // typed before the error screen came up: discarded
  p.key(key::f1).key(key::up).key(key::escape).type("9\r");
  run();
  EXPECT_EQ(p.text(1, 1, 30), "ONLINE: Approximate Box Design");
  EXPECT_EQ(p.screen().cell(4, 20).fg, 7);
  EXPECT_EQ(p.screen().cell(4, 20).bg, 0);
  EXPECT_EQ(p.screen().cell(3, 23).fg, 0);  // reverse video of the neutral pair
  EXPECT_EQ(p.screen().cell(3, 23).bg, 7);
}

TEST_F(UtilitiesErrors, TheCalculatorWorksAgainAfterTheError) {
  p.type("9\r30\r1.111111\r50\r").key(key::enter).type("9\r30\r.4\r50\r");
  run();
  EXPECT_EQ(field(15), " 7.44");
}

TEST_F(UtilitiesErrors, AMissingConfigurationIsReadAgainAfterItsErrorScreen) {
  std::filesystem::remove(dir / "VELA-DA3");
  run();
  expect_error_screen(24, "ERROR CODE: 53.    File not found");
  // Enter reads the configuration again, which fails again: the screen
  // comes back, now offering the way out.
  p.screen().clear();
  p.key(key::enter);
  run();
  expect_error_screen(24, "ERROR CODE: 53.    File not found",
                      std::string(10, ' ') + "Press ENTER key to try again or ESCAPE key to return to DOS");
}

TEST_F(UtilitiesErrors, AConfigurationFoundAgainGivesTheMenuInItsColours) {
  bool failed = false;  // the first opening finds no file, the next one finds it
  p.files().set_fault_hook([&failed](FileOp op, const std::filesystem::path& path) {
    if (op != FileOp::open || path.filename() != "VELA-DA3" || failed) return 0;
    failed = true;
    return ENOENT;
  });
  p.key(key::enter);
  run();
  EXPECT_TRUE(failed);
  EXPECT_EQ(p.text(1, 1, 22), "ONLINE: Utilities Menu");
  EXPECT_EQ(p.screen().cell(4, 17).fg, 14);
  EXPECT_EQ(p.screen().cell(4, 17).bg, 1);
}

TEST_F(UtilitiesErrors, AMissingMainMenuProgramReturnsToTheUtilitiesMenu) {
  std::filesystem::remove(dir / "VELA-2");
  p.type("10\r");
  run();
  expect_error_screen(24, "ERROR CODE: 53.    File not found");
  p.type("10\r").key(key::enter);
  run();
  EXPECT_EQ(p.text(1, 1, 22), "ONLINE: Utilities Menu");
  EXPECT_EQ(p.screen().cell(4, 17).fg, 7);  // the configuration is not read again
}

}  // namespace
}  // namespace vela
