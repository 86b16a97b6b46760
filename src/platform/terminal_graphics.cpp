#include "platform/terminal_graphics.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/host_files.h"

namespace vela {
namespace {

constexpr int answer_timeout_ms = 100;

std::string_view setting() {
  const char* value = std::getenv("VELA_GRAPHICS");
  return value ? value : "auto";
}

// VELA_SCREEN_DUMP names a file that receives the screen's image each time
// it is shown, so that a test can compare a terminal's picture with it. The
// file is replaced whole, through a temporary beside it.
void dump_image(const GraphicsImage& image) {
  const char* path = std::getenv("VELA_SCREEN_DUMP");
  if (!path || !*path) return;
  const std::string temporary = std::string(path) + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!out) return;
  }
  std::rename(temporary.c_str(), path);
}

}  // namespace

void TerminalGraphics::choose_form() {
  terminal_graphics::Answers answers;
  if (terminal_graphics::asks(setting())) {
    std::string keys;
    answers = terminal_graphics::ask(STDIN_FILENO, STDOUT_FILENO, answer_timeout_ms, keys);
    // Keys typed while the terminal answered go back to the keyboard, in order.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) ::ungetch(static_cast<unsigned char>(*it));
  }
  choice_ = terminal_graphics::choose(setting(), answers, LINES, COLS);
  pixels_ = choice_->protocol ? choice_->protocol->make(choice_->cell) : nullptr;
}

void TerminalGraphics::present(const GraphicsScreen& screen, const DrawCharacter& draw) {
  if (!choice_) choose_form();
  int first_character_row = 1;
  if (pixels()) {
    // The bottom row of the terminal takes no image: where the screen
    // reaches it, that row is shown in characters.
    int image_rows = std::min(screen_rows, LINES - 1);
    pending_ += pixels_->update(screen.image(), image_rows);
    first_character_row = image_rows + 1;
  }
  for (const ShownCell& cell : characters_.update(screen, first_character_row))
    draw(cell.row, cell.col, cell.ch);
  dump_image(screen.image());
}

void TerminalGraphics::leave(int out_fd) {
  if (pixels_) pending_ += pixels_->remove();
  write_pixels(out_fd);
  forget();
}

void TerminalGraphics::write_pixels(int out_fd) {
  host::write_fully(out_fd, pending_.data(), pending_.size());
  pending_.clear();
}

void TerminalGraphics::forget() {
  characters_.forget();
  if (pixels_) pixels_->forget();
  pending_.clear();
}

void TerminalGraphics::resized() {
  std::string removal = pixels_ ? pixels_->remove() : std::string();
  forget();
  // The cells may have another size: the terminal is asked again.
  if (pixels()) {
    pixels_.reset();
    choice_.reset();
  }
  pending_ = std::move(removal);
}

}  // namespace vela
