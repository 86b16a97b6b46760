#include "graph_files_fixture.h"

namespace vela::test {
namespace {

using Menu = GraphFilesTest;

TEST_F(Menu, WholeScreen) {
  run("");
  const std::string rule(80, '\xC4');
  const std::string golden[24] = {
      "ONLINE: Graph File Maintenance        VELA                     ESCAPE: Main Menu",
      rule,
      "",
      "                1. List Graphs",
      "",
      "                2. View a Graph",
      "",
      "                3. Delete a Graph",
      "",
      "                4. Make A New Graph Data Disk",
      "",
      "                5. Read Free Disk Space",
      "",
      "                6. RETURN to MAIN MENU",
      "",
      "",
      "",
      "",
      "Select option > _",
      rule,
      "To select: type a number from 1 to 6 and press ENTER (\x11\xC4\xC4\xD9) key",
      "To erase: use BACK SPACE key (\x11\xC4\xC4)",
      "To correct: use cursor left (\x11-) and right keys (-\x10)",
      "",
  };
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(spell(row(r)), spell(golden[r - 1])) << "row " << r;
  EXPECT_TRUE(end.script_ended);
}

TEST_F(Menu, SixAndEscapeHandOverToTheMainMenuOtherTextsAskAgain) {
  for (std::string keys : {"6\r", "\x1b", "7\r0\r6 \r6\r"}) {
    run(keys);
    EXPECT_EQ(end.handed_over_to, "VELA-2") << spell(keys);
    EXPECT_EQ(text(1, 9, 28), "Loading...                  ");
  }
}

}  // namespace
}  // namespace vela::test
