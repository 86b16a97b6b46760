// A graph-like picture on the graphics screen through the real terminal
// platform, for measuring what the terminal is sent: the frame of a response
// graph (box, dotted grid, labels, a curve) and a vertical read-out line that
// keys move.
//
// It waits for keys as a prompt does, with a blinking cursor after the
// prompt (--no-blink leaves it out, to count what a move alone sends).
// Keys: right and left move the line one pixel column, F2 and F1 one step of
// the graph's frequencies (as the read-out moves); t shows a full text screen
// until the next key; Escape or q ends.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/keys.h"
#include "shared/line_editor.h"
#include "platform/program_main.h"

namespace {

using vela::GraphicsScreen;

// The frequency of step i of the graph, 20 steps per octave from 10 Hz.
double frequency(int i) { return std::pow(2.0, i / 20.0) * 10; }

int column_of(double hz) { return static_cast<int>(std::log(hz / 10) / std::log(10.0) * 220 + 200); }

void draw_graph(GraphicsScreen& g) {
  g.write_at(1, 1, "ONLINE: System Design");
  g.write_at(1, 39, "VELA");
  g.write_at(1, 67, "ESCAPE: Graph");
  g.line(0, 12, 639, 12);
  g.line(160, 12, 160, 199);
  g.box(200, 20, 639, 160);
  for (int f = 20; f <= 900; f += f < 100 ? 10 : 100) {
    int x = column_of(f);
    g.line(x, 20, x, 160, 1, 0x5555);
  }
  for (int x : {238, 458}) g.line(x, 20, x, 160, 1, 0x4444);
  for (int y = 30; y <= 150; y += 10) g.line(200, y, 639, y, 1, 0x4444);
  for (int y = 20; y <= 160; y += 2) g.line(y % 10 ? 197 : 194, y, 200, y);
  const char* labels[][2] = {{"3", "Driver Brand/Model"}, {"7", "Driver Parameters:"},
                             {"8", "Fs (Hz): 32.5"},      {"9", "    Qts: .38"},
                             {"10", "Vas (L): 120"},      {"12", "Box Parameters:"},
                             {"13", " Vb (L): 80"},       {"14", "Fb (Hz): 30"}};
  for (auto& l : labels) g.write_at(std::stoi(l[0]), 1, l[1]);
  g.write_at(23, 22, "Save this graph? (Y/N)");
  g.write_at(25, 22, "Date: 12-23-2026");
  // A vented box response: rising 24 dB per octave below 30 Hz, flat above.
  for (int i = 0; i <= 134; ++i) {
    double hz = frequency(i);
    double db = -40 * std::log10(std::sqrt(1 + std::pow(30 / hz, 8)));
    db = std::max(-10.0, std::min(4.0, db + 2 * std::sin(i / 9.0)));
    int x = i == 134 ? 639 : column_of(hz);
    int y = static_cast<int>(db * -0.1 * 100 + 60.5);
    if (i == 0)
      g.set_point(x, y);
    else
      g.line_to(x, y);
    g.move_pen(x, y);
  }
}

void fill_text_screen(vela::Screen& s) {
  for (int r = 1; r <= 24; ++r) {
    std::string row;
    for (int c = 0; c < 80; ++c) row += static_cast<char>('A' + (r + c) % 26);
    s.write_at(r, 1, row);
  }
}

// `blink`: the cursor mark flips as at a prompt.
void run(vela::Platform& p, bool blink) {
  p.select_graphics_mode();
  GraphicsScreen& g = p.graphics();
  draw_graph(g);
  int index = 67;  // 100 Hz
  int x = column_of(frequency(index));
  vela::PixelBlock saved = g.get(x, 20, x, 160);
  g.line(x, 20, x, 160);
  // Waits the way the line editor waits at a prompt: asleep until a key or
  // the next flip of the cursor mark after the prompt.
  bool mark = false;
  std::int64_t next_flip = p.now_ms();
  for (;;) {
    if (blink && p.now_ms() >= next_flip) {
      mark = !mark;
      g.write_at(23, 44, mark ? "_" : " ");
      next_flip = p.now_ms() + vela::cursor_blink_ms;
    }
    const int wait = blink ? static_cast<int>(std::max<std::int64_t>(0, next_flip - p.now_ms()))
                           : vela::no_deadline;
    int k = p.poll_key(wait);
    int step = 0;
    if (k == vela::key::escape || k == 'q') return;
    if (k == vela::key::right) step = 1;
    if (k == vela::key::left) step = -1;
    if (k == vela::key::f2 || k == vela::key::f1) {
      index = std::clamp(index + (k == vela::key::f2 ? 1 : -1), 1, 133);
      step = column_of(frequency(index)) - x;
    }
    if (k == 't') {
      vela::GraphicsImage image = g.image();
      p.select_text_mode();
      fill_text_screen(p.screen());
      while (p.poll_key() == vela::key::none) {
      }
      p.select_graphics_mode();
      g.load_image(image);
    }
    if (step && x + step > 200 && x + step < 639) {
      g.put(x, 20, saved);
      x += step;
      saved = g.get(x, 20, x, 160);
      g.line(x, 20, x, 160);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool blink = !(argc > 1 && std::string(argv[1]) == "--no-blink");
  return vela::run_on_terminal("graph_view", [blink](vela::Platform& p) { run(p, blink); });
}
