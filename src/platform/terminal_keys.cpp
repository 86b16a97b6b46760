#include "platform/terminal_keys.h"

#include <curses.h>

#include <utility>

#include "platform/keys.h"

namespace vela::terminal_keys {
namespace {

constexpr std::pair<int, int> function_keys[] = {
    {KEY_UP, key::up},         {KEY_DOWN, key::down},       {KEY_LEFT, key::left},
    {KEY_RIGHT, key::right},   {KEY_PPAGE, key::page_up},   {KEY_NPAGE, key::page_down},
    {KEY_DC, key::del},        {KEY_HOME, key::home},       {KEY_END, key::end},
    {KEY_IC, key::insert},     {KEY_BACKSPACE, key::backspace}, {KEY_ENTER, key::enter},
    {KEY_F(1), key::f1},       {KEY_F(2), key::f2},         {KEY_F(3), key::f3},
    {KEY_F(4), key::f4},       {KEY_F(5), key::f5},         {KEY_F(6), key::f6},
    {KEY_F(7), key::f7},       {KEY_F(8), key::f8},         {KEY_F(9), key::f9},
    {KEY_F(10), key::f10},
};

}  // namespace

int pc_key_code(int value, bool is_function_key) {
  if (is_function_key) {
    for (auto [curses_key, pc] : function_keys)
      if (curses_key == value) return pc;
    return key::none;
  }
  switch (value) {
    case '\r':
    case '\n': return key::enter;
    case 127:
    case 8: return key::backspace;
    case 27: return key::escape;
    default: break;
  }
  // Printable ASCII as it is; control chords (Ctrl+C and the like) and
  // characters outside ASCII do nothing.
  if (value >= 32 && value < 127) return value;
  return key::none;
}

}  // namespace vela::terminal_keys
