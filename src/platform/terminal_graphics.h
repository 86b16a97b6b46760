#pragma once
// The graphics screen on the real terminal: in pixels through one of the
// terminal's pixel protocols (pixel_presenter.h), in characters
// (graphics_presenter.h) everywhere else. VELA_GRAPHICS=text, a protocol's
// name (kitty, sixel) or auto (the default) chooses; auto asks the terminal
// once, when the graphics screen is first shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics_presenter.h"
#include "platform/pixel_presenter.h"
#include "platform/terminal_graphics_probe.h"

namespace vela {

class TerminalGraphics {
 public:
  using DrawCharacter = std::function<void(int row, int col, char32_t ch)>;

  // Brings the terminal up to the screen. In the character form the changed
  // cells go to `draw` (the terminal library's window); in a pixel form the
  // picture's bytes wait for write_pixels, to be sent after the window was
  // refreshed, and only a row of the screen on the terminal's bottom row
  // goes to `draw`: a picture there would scroll the terminal or be cut off.
  void present(const GraphicsScreen& screen, const DrawCharacter& draw);
  // Sends the pending picture bytes to out_fd.
  void write_pixels(int out_fd);
  // The terminal's contents are unknown: everything is sent again.
  void forget();
  // The screen leaves the terminal (the text screen comes, the program
  // ends): the picture is taken off it at once, through out_fd.
  void leave(int out_fd);
  // The window was resized: its cells may have another size.
  void resized();
  // Whether the form in use shows pixels (known after the first present).
  bool pixels() const { return pixels_ != nullptr; }

 private:
  void choose_form();

  std::optional<terminal_graphics::Choice> choice_;
  CharacterPresenter characters_;
  std::unique_ptr<PixelPresenter> pixels_;
  std::string pending_;
};

}  // namespace vela
