#include "platform/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "platform/keys.h"

namespace vela {
namespace {

TEST(TerminalKeys, TerminalKeysBecomePcKeyCodes) {
  const std::tuple<int, bool, int> cases[] = {
      {'a', false, 'a'},          {'~', false, '~'},           {' ', false, 32},
      {'\r', false, 13},          {'\n', false, 13},           {KEY_ENTER, true, 13},
      {27, false, 27},            {127, false, 8},             {8, false, 8},
      {KEY_BACKSPACE, true, 8},   {KEY_F(1), true, 314},       {KEY_F(4), true, 317},
      {KEY_F(10), true, 323},     {KEY_UP, true, 327},         {KEY_PPAGE, true, 328},
      {KEY_LEFT, true, 330},      {KEY_RIGHT, true, 332},      {KEY_DOWN, true, 335},
      {KEY_NPAGE, true, 336},     {KEY_DC, true, 338},         {KEY_HOME, true, 326},
      {KEY_END, true, 334},       {KEY_IC, true, 337},
      // Control chords and keys the suite does not use are ignored.
      {3, false, 0},              {26, false, 0},              {28, false, 0},
      {0xE9, false, 0},           {KEY_F(11), true, 0},        {KEY_MOUSE, true, 0},
  };
  for (auto [value, function_key, expected] : cases)
    EXPECT_EQ(terminal_keys::pc_key_code(value, function_key), expected) << value;
}

}  // namespace
}  // namespace vela
