#pragma once
// The graph read-out: a marker over the curve moved with F1 to F4, and the
// frequency and value of the curve at its place written in the panel. It
// moves by saving and restoring one pixel column (y = 20 to 160) of the
// graph, never by redrawing.
#include "system_design/graph_screen.h"

namespace vela::system_design {

inline constexpr int readout_first_index = 67;  // 100 Hz

// Shows the read-out at 100 Hz: labels and values on rows 21-23 (response)
// or 23-25 (displacement-limited), the marker over the column, no line yet.
void show_readout(Session& s, GraphState& g);
// Moves the read-out by a step (-1, +1, -10, +10); past index 133 it wraps to
// 1, before index 1 to 133.
void move_readout(Session& s, GraphState& g, int step);
// Puts the column back, erases the marker and blanks the read-out rows.
// Does nothing while the read-out is not shown.
void hide_readout(Session& s, GraphState& g);

// The step of a read-out key: F1 -1, F2 +1, F3 -10, F4 +10; 0 for any other.
int readout_step(int key);
// The index the read-out goes to from `index` by `step`.
int readout_target(int index, int step);

// Switches the read-out keys of the hooked line editor on (F1 to F4 then
// move the read-out of `g`) or off. Other hooked keys keep the action that
// was installed before the switch went on.
void set_readout_keys(Session& s, GraphState& g, bool on);

}  // namespace vela::system_design
