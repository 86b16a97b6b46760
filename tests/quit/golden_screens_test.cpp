// The whole quit screen.
#include "quit/quit.h"

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/screen_picture.h"

namespace vela {
namespace {

class QuitScreen : public test::ProgramRun<quit::run>, public ::testing::Test {
 protected:
  QuitScreen() { dir.write("VELA-DA2", "SN-000000042V1.2 "); }
};

TEST_F(QuitScreen, ProductIdentification) {
  run();
  EXPECT_TRUE(test::shows_screen(p.screen(), R"(
ONLINE: Quit/Product ID               VELA                     ESCAPE: Main Menu
────────────────────────────────────────────────────────────────────────────────



                             Version Number: V1.2

                          Serial Number: SN-000000042



                    Press ESCAPE key to return to MAIN MENU

                   Press ENTER key to QUIT and return to DOS




────────────────────────────────────────────────────────────────────────────────
                                    ORBELLE
                          Loudspeaker Design Software
                       1 Example Lane, Sampleton EX1 0AA
                            Telephone (555) 555-0142
────────────────────────────────────────────────────────────────────────────────)"));
}

}  // namespace
}  // namespace vela
