#include "system_design/digit_glyphs.h"

#include <string_view>

#include "platform/error.h"

namespace vela::system_design {
namespace {

constexpr std::string_view moves[10] = {
    "D4R5U4L5",        // 0
    "D4",              // 1
    "R5D2L5D2R5",      // 2
    "R5D2L5R5D2L5",    // 3
    "D2R5U2D4",        // 4
    "R5L5D2R5D2L5",    // 5
    "R5L5D4R5U2L5",    // 6
    "R5D1",            // 7, the top bar; the stem follows in pieces
    "R5L5D4R5U4D2L5",  // 8
    "D2R5D2L5R5U4L5",  // 9
};

void start_at(GraphicsScreen& g, int x, int y) {
  g.set_point(x, y);
  g.move_pen(x, y);
}

}  // namespace

void draw_digit(GraphicsScreen& g, int digit, int x, int top) {
  require(digit >= 0 && digit <= 9, code::illegal_function_call);
  start_at(g, x, top);
  g.draw(moves[digit]);
  if (digit == 7) {
    g.set_point(x + 4, top + 2);
    start_at(g, x + 3, top + 3);
    g.draw("D1");
  }
}

void draw_minus(GraphicsScreen& g, int x, int y) {
  start_at(g, x, y);
  g.draw("R6");
}

void draw_plus(GraphicsScreen& g, int x, int y) {
  draw_minus(g, x, y);
  start_at(g, x + 3, y - 2);
  g.draw("D4");
}

}  // namespace vela::system_design
