// The Utilities Menu: its screen, its choices and the way back to the main menu.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "utilities_fixture.h"

namespace vela {
namespace {

class UtilitiesMenu : public test::UtilitiesTest, public ::testing::Test {};

TEST_F(UtilitiesMenu, ShowsTheTenOptionsInTheConfiguredColours) {
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.text(1, 1, 22), "ONLINE: Utilities Menu");
  EXPECT_EQ(p.text(1, 38, 6), " VELA ");
  EXPECT_EQ(p.text(1, 64, 17), "ESCAPE: Main Menu");
  const std::pair<int, const char*> rows[] = {
      {4, "1.  Fb from Vent Dimensions and Vb"},
      {5, "2.  Vent Dimensions for Vb and Fb"},
      {6, "3.  SPL from Reference Efficiency"},
      {7, "4.  Reference Efficiency from SPL"},
      {8, "5.  Vas from Moving Mass"},
      {9, "6.  Air Mass Load on a Diaphragm"},
      {10, "7.  Passive Radiator Mass for Fb"},
      {11, "8.  Reference Efficiency from Thiele/Small Parameters"},
      {12, "9.  Approximate Optimum Box Info"},
      {14, "10. RETURN to MAIN MENU"}};
  for (auto [row, text] : rows) EXPECT_EQ(p.row_trimmed(row), std::string(16, ' ') + text);
  EXPECT_EQ(p.row_trimmed(13), "");
  EXPECT_EQ(p.row_trimmed(21), "To select: type a number from 1 to 10 and press ENTER (\x11\xC4\xC4\xD9) key");
  EXPECT_EQ(p.row_trimmed(22), "To erase: use BACK SPACE key (\x11\xC4\xC4)");
  EXPECT_EQ(p.row_trimmed(23), "To correct: use cursor left (\x11-) and right keys (-\x10)");
  EXPECT_EQ(p.text(19, 1, 17), "Select option > _");
  EXPECT_EQ(p.screen().cell(4, 17).fg, 14);
  EXPECT_EQ(p.screen().cell(4, 17).bg, 1);
}

TEST_F(UtilitiesMenu, OptionTenHandsOverToTheMainMenuAfterOtherTextsAreAskedAgain) {
  p.type("01\r11\r 1\r\r0\r").key(key::up).type("10\r");
  EXPECT_EQ(run().handed_over_to, "VELA-2");
  EXPECT_EQ(p.text(1, 9, 28), "Loading...                  ");
  EXPECT_EQ(p.screen().cell(1, 9).fg, 14 + 16);
}

TEST_F(UtilitiesMenu, EscapeHandsOverToTheMainMenu) {
  p.key(key::escape);
  EXPECT_EQ(run().handed_over_to, "VELA-2");
}

TEST_F(UtilitiesMenu, EachOptionOpensItsCalculator) {
  const char* titles[] = {"Fb from vent dimensions",     "Vent dimensions from Vb/Fb", "SPL From Ref Eff",
                          "Ref Eff From SPL",            "Vas From Moving Mass",
                          "Air Mass Load on a Diaphragm", "PR Mass for Fb",
                          "Eff From Thiele/Small Par",   "Approximate Box Design"};
  for (int option = 1; option <= 9; ++option) {
    HeadlessPlatform fresh(dir.path());
    fresh.type(std::to_string(option) + "\r");
    test::run_headless(fresh, utilities::run);
    std::string title = titles[option - 1];
    EXPECT_EQ(fresh.text(1, 1, 8 + static_cast<int>(title.size())), "ONLINE: " + title);
    EXPECT_EQ(fresh.text(1, 59, 22), "ESCAPE: Utilities Menu");
  }
}

}  // namespace
}  // namespace vela
