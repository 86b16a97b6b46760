#pragma once
// Whole-screen expectations: the 80 x 25 text screen as UTF-8 rows, so that
// a picture of a screen in a test reads as the screen does and a stray
// write anywhere on it fails.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace vela::test {

// Rows 1 to 25 in UTF-8, trailing blanks removed.
std::vector<std::string> utf8_rows(const Screen& screen);

// Whether the screen shows `picture`: one line per row from row 1 (a
// leading line break is dropped), trailing blanks not compared; rows below
// the picture's last line must be blank. On a difference the message shows
// both screens, the differing rows marked.
::testing::AssertionResult shows_screen(const Screen& screen, std::string_view picture);

}  // namespace vela::test
