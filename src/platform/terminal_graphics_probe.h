#pragma once
// Asking the terminal which pixel protocols it offers and how large its
// character cells are, and choosing from that (and the VELA_GRAPHICS
// setting) how the graphics screen is shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixel_presenter.h"

namespace vela::terminal_graphics {

// The questions: those of the pixel protocols, the cell size in pixels, the
// text area size in pixels, and the primary device attributes, which nearly
// every terminal answers and which come last, so their answer ends the wait.
std::string questions();

struct Answers {
  bool attributes = false;  // the device attributes came
  std::uint32_t offered = 0;  // bit i: the terminal offers pixel_protocols()[i]
  CellSize cell;            // from the cell size answer
  CellSize text_area;       // from the text area answer, the whole area in pixels
};

// The numbers of a control sequence's parameters ("63;1;4" gives 63, 1, 4;
// an empty parameter is 0).
std::vector<int> parameter_numbers(std::string_view params);

// Takes the terminal's answers out of `bytes` read from it. Bytes that are no
// answer (keys typed meanwhile) are appended to `keys` in order; an answer
// cut off at the end stays in `bytes` for more to come.
void take_answers(std::string& bytes, Answers& answers, std::string& keys);

// Writes the questions to out_fd and reads the answers from in_fd until the
// device attributes come or timeout_ms pass. Keys typed meanwhile go to `keys`.
// Without an answer on the text area's size, the size the terminal gave the
// kernel (if any) stands in for it.
Answers ask(int in_fd, int out_fd, int timeout_ms, std::string& keys);

struct Choice {
  const PixelProtocol* protocol = nullptr;  // none: the character form
  CellSize cell;                            // for the protocol
};

// The form for the setting (VELA_GRAPHICS: "text", a protocol's name, "auto"
// or unset; anything else counts as auto), the answers and the terminal's
// rows and columns. Auto takes the first protocol of the table the terminal
// offers whose cells are at least 8 x 8 pixels, so that no pixel is lost,
// and the character form when there is none; a protocol's name takes it
// whatever the terminal said, with 8 x 16 pixel cells when their size is
// unknown.
Choice choose(std::string_view setting, const Answers& answers, int rows, int cols);

// Whether the setting asks the terminal at all.
bool asks(std::string_view setting);

}  // namespace vela::terminal_graphics
