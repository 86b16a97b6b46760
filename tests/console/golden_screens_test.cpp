// The whole error screen, in the menu frame and in the quit frame.
#include <gtest/gtest.h>

#include "console/error_screen.h"
#include "console/session.h"
#include "platform/keys.h"
#include "support/program_dir.h"
#include "support/screen_picture.h"

namespace vela {
namespace {

TEST(ErrorScreens, MenuAndQuitFrames) {
  test::ProgramDir dir;
  // The menu entry leaves out the last field and so takes the default variant, which its picture
  // shows with rules in rows 2 and 20.
  const ErrorScreenSettings settings[] = {
      {"Main Menu", "Press ENTER or ESCAPE key to return to MAIN MENU", false},
      {"Quit/Product ID", "Press ENTER or ESCAPE key to return to QUIT MENU", true, FrameVariant::quit},
  };
  // A picture begins with the line break after the opening parenthesis, and screen row 1 comes
  // after it. Blank lines count as rows: the quit picture has its second rule in row 19 and its
  // third in row 24, so one blank line more or less shifts the rest.
  const char* pictures[] = {R"(
ONLINE: Error Control                 VELA                     ESCAPE: Main Menu
────────────────────────────────────────────────────────────────────────────────






                       ERROR CODE: 53.    File not found

                 Consult User's Manual for further information




               Press ENTER or ESCAPE key to return to MAIN MENU



────────────────────────────────────────────────────────────────────────────────)", R"(
ONLINE: Error Control                 VELA               ESCAPE: Quit/Product ID
────────────────────────────────────────────────────────────────────────────────






                       ERROR CODE: 53.    File not found

                 Consult User's Manual for further information




               Press ENTER or ESCAPE key to return to QUIT MENU


────────────────────────────────────────────────────────────────────────────────




────────────────────────────────────────────────────────────────────────────────)"};
  for (int i = 0; i < 2; ++i) {
    HeadlessPlatform p(dir.path());
    Session s(p, EditorVariant::standard);
    s.config() = test::sample_configuration();
    // The key is scripted before the call because the error screen waits for one, and the picture
    // is compared after the call has returned.
    p.key(key::enter);
    show_error_screen(s, 53, settings[i]);
    EXPECT_TRUE(test::shows_screen(p.screen(), pictures[i])) << i;
  }
}

}  // namespace
}  // namespace vela
