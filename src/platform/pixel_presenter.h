#pragma once
// The ways a terminal can be sent the graphics screen's pixels, as one
// interface and one table. The table is the order in which VELA_GRAPHICS=auto
// tries them, each when the terminal says it offers it; after the last comes
// the character form (graphics_presenter.h), which works everywhere. A new
// protocol is one entry of the table (pixel_protocols.cpp) and a presenter.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/graphics_screen.h"

namespace vela {

// A terminal character cell in pixels.
struct CellSize {
  int width = 0;
  int height = 0;
  bool operator==(const CellSize&) const = default;
};

// Shows the screen's pixels, each 8 x 8 cell of the screen over one cell of
// the terminal: a terminal pixel shows the screen pixel under its middle.
class PixelPresenter {
 public:
  virtual ~PixelPresenter() = default;
  // The bytes that bring the terminal's picture of screen rows 1 to `rows`
  // up to `image`: all of them at the first update and after forget(), then
  // what changed, placed at its own cells. They move the cursor nowhere.
  //
  // A terminal scrolls, or cuts off, a picture that reaches its bottom row,
  // so the caller leaves that row out.
  virtual std::string update(const GraphicsImage& image, int rows) = 0;
  // The terminal's contents are unknown: the next update sends everything.
  virtual void forget() = 0;
  // The bytes that take the picture off the terminal, for the return to the
  // text screen (a terminal that drops its pictures with the text it clears
  // needs none).
  virtual std::string remove() = 0;
};

struct PixelProtocol {
  std::string_view name;      // the value of VELA_GRAPHICS that asks for it
  std::string_view question;  // sent to the terminal before the device attributes; may be empty
  // Whether one answer of the terminal (a whole control sequence, "ESC [ ...",
  // or "ESC _ ... ESC \") says the protocol is offered.
  bool (*offered_by)(std::string_view answer);
  std::unique_ptr<PixelPresenter> (*make)(CellSize cell);
};

// The protocols, the one auto prefers first.
std::span<const PixelProtocol> pixel_protocols();

// The screen pixel under the middle of terminal pixel `t` of a line of cells
// `cell_extent` terminal pixels wide (or high) each: 8 screen pixels a cell.
constexpr int screen_pixel_under(int t, int cell_extent) { return (2 * t + 1) * 8 / (2 * cell_extent); }

}  // namespace vela
