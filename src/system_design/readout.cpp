#include "system_design/readout.h"

#include <string>
#include <utility>

#include "console/session.h"
#include "domain/acoustics.h"
#include "domain/number_format.h"
#include "platform/keys.h"

namespace vela::system_design {
namespace {

constexpr int last_index = grid_points - 2;  // 133: 1000 Hz is never under the read-out
constexpr int value_col = 9;

struct ReadoutRows {
  int title;  // "Cursor (Use F1-F4):" at column 1
  int hertz;  // "Hertz:" at column 3
  int value;  // the level or the power
  int value_label_col;
  std::string_view value_label;
};
constexpr ReadoutRows response_rows{21, 22, 23, 6, "dB:"};
constexpr ReadoutRows displacement_rows{23, 24, 25, 3, "Watts:"};

const ReadoutRows& rows_of(const GraphState& g) {
  return g.mode == GraphMode::response ? response_rows : displacement_rows;
}

int column_of(int index) { return x_table().at(static_cast<std::size_t>(index)); }

// The triangle over the graph box pointing down at column x, outlined and
// filled in one colour.
void draw_marker(GraphicsScreen& screen, int x, int color) {
  screen.line(x, 19, x + 5, 14, color);
  screen.line(x + 5, 14, x - 5, 14, color);
  screen.line(x - 5, 14, x, 19, color);
  screen.fill(x, 17, color, color);
}

void save_column(GraphicsScreen& screen, GraphState& g, int x) {
  g.column_buffer = screen.get(x, 20, x, 160);
}

void restore_column(GraphicsScreen& screen, const GraphState& g, int x) {
  screen.put(x, 20, g.column_buffer);
}

void write_values(Session& s, const GraphState& g) {
  const ReadoutRows& rows = rows_of(g);
  auto i = static_cast<std::size_t>(g.cursor_index);
  float value = g.mode == GraphMode::response ? g.db_table.at(i) : g.watts_table.at(i);
  s.screen().write_at(rows.hertz, value_col, printed_number(frequency_table().at(i)));
  s.screen().write_at(rows.value, value_col, printed_number(value));
}

// The action of the hooked editor while the read-out keys are on: F1 to F4
// move the read-out, other keys go to the action installed before.
struct ReadoutAction {
  Session* session;
  GraphState* graph;
  std::function<void(int)> previous;
  void operator()(int key) const {
    if (int step = readout_step(key))
      move_readout(*session, *graph, step);
    else if (previous)
      previous(key);
  }
};

}  // namespace

int readout_step(int key) {
  switch (key) {
    case key::f1: return -1;
    case key::f2: return 1;
    case key::f3: return -10;
    case key::f4: return 10;
    default: return 0;
  }
}

int readout_target(int index, int step) {
  int target = index + step;
  if (step > 0 && target > last_index) return 1;
  if (step < 0 && target < 1) return last_index;
  return target;
}

void show_readout(Session& s, GraphState& g) {
  GraphicsScreen& screen = s.platform().graphics();
  const ReadoutRows& rows = rows_of(g);
  s.normal();
  g.cursor_index = readout_first_index;
  s.screen().write_at(rows.title, 1, "Cursor (Use F1-F4):");
  s.screen().write_at(rows.hertz, 3, "Hertz:");
  s.screen().write_at(rows.value, rows.value_label_col, rows.value_label);
  write_values(s, g);
  int x = column_of(g.cursor_index);
  save_column(screen, g, x);
  draw_marker(screen, x, 1);
  g.readout_shown = true;
  s.platform().present();
}

void move_readout(Session& s, GraphState& g, int step) {
  if (!g.readout_shown) return;
  GraphicsScreen& screen = s.platform().graphics();
  int old_x = column_of(g.cursor_index);
  int target = readout_target(g.cursor_index, step);
  restore_column(screen, g, old_x);
  draw_marker(screen, old_x, 0);

  int x = column_of(target);
  save_column(screen, g, x);
  screen.line(x, 20, x, 160);
  draw_marker(screen, x, 1);
  g.cursor_index = target;

  const ReadoutRows& rows = rows_of(g);
  s.normal();
  s.screen().write_at(rows.hertz, value_col, std::string(9, ' '));
  s.screen().write_at(rows.value, value_col, std::string(9, ' '));
  write_values(s, g);
  s.platform().present();
}

void hide_readout(Session& s, GraphState& g) {
  if (!g.readout_shown) return;
  GraphicsScreen& screen = s.platform().graphics();
  int x = column_of(g.cursor_index);
  restore_column(screen, g, x);
  draw_marker(screen, x, 0);
  const ReadoutRows& rows = rows_of(g);
  s.normal();
  for (int row : {rows.title, rows.hertz, rows.value}) s.screen().write_at(row, 1, std::string(19, ' '));
  g.readout_shown = false;
}

void set_readout_keys(Session& s, GraphState& g, bool on) {
  EditorHooks& hooks = s.hooks();
  hooks.readout_keys = on;
  if (!on) return;
  std::function<void(int)> previous = std::move(hooks.action);
  if (const auto* mine = previous.target<ReadoutAction>()) previous = mine->previous;
  hooks.action = ReadoutAction{&s, &g, std::move(previous)};
}

}  // namespace vela::system_design
