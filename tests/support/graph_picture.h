#pragma once
// A graph-like picture for tests of how the graphics screen is shown: box,
// dotted grids both ways, a curve, a label and a read-out line that steps
// across the graph the way the graph read-out does.
#include "platform/graphics_screen.h"

namespace vela::test {

inline void draw_graph(GraphicsScreen& s) {
  s.box(200, 20, 639, 160);
  for (int x = 240; x < 640; x += 40) s.line(x, 20, x, 160, 1, 0x5555);
  for (int y = 30; y < 160; y += 10) s.line(200, y, 639, y, 1, 0x4444);
  s.move_pen(200, 150);
  for (int x = 204; x < 640; x += 4) s.line_to(x, 60 + (x - 420) * (x - 420) / 800 - 20);
  s.write_at(8, 1, "Fs (Hz): 32.5");
  s.write_at(25, 22, "Date: 12-23-2026");
}

// A vertical line over the graph at x, keeping what it covers for move_to.
class ReadoutLine {
 public:
  ReadoutLine(GraphicsScreen& s, int x) : s_(s), x_(x), saved_(s.get(x, 20, x, 160)) {
    s_.line(x, 20, x, 160);
  }
  void move_to(int x) {
    s_.put(x_, 20, saved_);
    x_ = x;
    saved_ = s_.get(x, 20, x, 160);
    s_.line(x, 20, x, 160);
  }
  int x() const { return x_; }

 private:
  GraphicsScreen& s_;
  int x_;
  PixelBlock saved_;
};

}  // namespace vela::test
