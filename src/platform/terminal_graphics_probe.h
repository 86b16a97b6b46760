#pragma once
// Asking the terminal whether it shows pixels and how large its character
// cells are, and choosing from that (and the VELA_GRAPHICS setting) how the
// graphics screen is shown.
#include <string>
#include <string_view>

#include "platform/sixel.h"

namespace vela::terminal_graphics {

// The questions: cell size in pixels, text area size in pixels, and the
// primary device attributes, which nearly every terminal answers and which
// come last, so their answer ends the wait.
inline constexpr std::string_view questions = "\x1b[16t\x1b[14t\x1b[c";

struct Answers {
  bool attributes = false;  // the device attributes came
  bool sixel = false;       // ... and name sixel graphics (attribute 4)
  CellSize cell;            // from the cell size answer
  CellSize text_area;       // from the text area answer, the whole area in pixels
};

// Takes the terminal's answers out of `bytes` read from it. Bytes that are no
// answer (keys typed meanwhile) are appended to `keys` in order; an answer
// cut off at the end stays in `bytes` for more to come.
void take_answers(std::string& bytes, Answers& answers, std::string& keys);

// Writes the questions to out_fd and reads the answers from in_fd until the
// device attributes come or timeout_ms pass. Keys typed meanwhile go to `keys`.
// Without an answer on the text area's size, the size the terminal gave the
// kernel (if any) stands in for it.
Answers ask(int in_fd, int out_fd, int timeout_ms, std::string& keys);

enum class Form { characters, sixel };

struct Choice {
  Form form = Form::characters;
  CellSize cell;  // for the sixel form
};

// The form for the setting (VELA_GRAPHICS: "text", "sixel", "auto" or unset;
// anything else counts as auto), the answers and the terminal's rows and
// columns. Auto takes sixel when the terminal offers it and its cells are at
// least 8 x 8 pixels, so that no pixel is lost; "sixel" takes it whatever the
// terminal said, with 8 x 16 pixel cells when their size is unknown.
Choice choose(std::string_view setting, const Answers& answers, int rows, int cols);

// Whether the setting asks the terminal at all.
bool asks(std::string_view setting);

}  // namespace vela::terminal_graphics
