#pragma once
// The graphics screen on the real terminal: in sixel images where the
// terminal shows pixels, in characters (graphics_presenter.h) everywhere
// else. VELA_GRAPHICS=text, sixel or auto (the default) chooses; auto asks
// the terminal once, when the graphics screen is first shown.
#include <functional>
#include <optional>
#include <string>

#include "platform/graphics_presenter.h"
#include "platform/sixel.h"
#include "platform/terminal_graphics_probe.h"

namespace vela {

class TerminalGraphics {
 public:
  using DrawCharacter = std::function<void(int row, int col, char32_t ch)>;

  // Brings the terminal up to the screen. In the character form the changed
  // cells go to `draw` (the terminal library's window); in the sixel form
  // the image bytes wait for write_pixels, to be sent after the window was
  // refreshed, and only a row of the screen on the terminal's bottom row
  // goes to `draw`: an image there would scroll the terminal or be cut off.
  void present(const GraphicsScreen& screen, const DrawCharacter& draw);
  // Sends the pending image bytes to out_fd.
  void write_pixels(int out_fd);
  // The terminal's contents are unknown: everything is sent again.
  void forget();
  // The window was resized: its cells may have another size.
  void resized();
  // Whether the form in use is sixel (known after the first present).
  bool pixels() const { return choice_ && choice_->form == terminal_graphics::Form::sixel; }

 private:
  void choose_form();

  std::optional<terminal_graphics::Choice> choice_;
  CharacterPresenter characters_;
  SixelPresenter sixel_{CellSize{}};
  std::string pending_;
};

}  // namespace vela
