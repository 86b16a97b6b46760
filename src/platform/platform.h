#pragma once
// The one interface through which programs reach the machine: the text and
// graphics screens, the keyboard, the bell, the printer, the clock, the files
// and the hand-over to another program. A terminal backend and a headless
// backend implement it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/graphics_screen.h"
#include "platform/printer.h"
#include "platform/screen.h"

namespace vela {

// Milliseconds a poll waits for a key: the line editor's 56 polls per blink
// make about half a second. The clock variant of the editor blinks every 6
// polls, so its polls wait longer.
inline constexpr int standard_poll_ms = 9;
inline constexpr int clock_poll_ms = 84;

class Platform {
 public:
  explicit Platform(std::filesystem::path program_dir, Clock::Source host_now);
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The active surface: the text screen, or the graphics screen's character
  // grid while the graphics mode is selected.
  Screen& screen() { return graphics_mode_ ? static_cast<Screen&>(graphics_) : text_; }
  const Screen& screen() const {
    return graphics_mode_ ? static_cast<const Screen&>(graphics_) : text_;
  }
  TextScreen& text_screen() { return text_; }
  const TextScreen& text_screen() const { return text_; }
  GraphicsScreen& graphics() { return graphics_; }
  const GraphicsScreen& graphics() const { return graphics_; }
  bool graphics_mode() const { return graphics_mode_; }
  // The graphics screen cleared becomes the active surface.
  void select_graphics_mode();
  // The text screen cleared in its current colours becomes the active surface.
  void select_text_mode();
  FileSystem& files() { return files_; }
  Clock& clock() { return clock_; }
  Printer& printer() { return printer_; }

  // One keyboard poll for a program that waits for input: the key code of a
  // waiting key, or 0 after a short wait with none. The wait ends as soon as
  // a key comes.
  int poll_key(int wait_ms = standard_poll_ms) { return wait_for_key(wait_ms); }
  // A check without waiting, for long computations that watch for Escape.
  virtual int check_key() = 0;
  // Throws away every keystroke already waiting.
  virtual void discard_keys() = 0;
  virtual void bell() = 0;
  // Shows the screen as it stands now.
  virtual void present() = 0;
  // Whether the display shows colours.
  virtual bool color_display() const = 0;

  // Ends this program and starts the named program of the program directory
  // in its place. A program that is not there fails with 53 and the caller
  // goes on.
  [[noreturn]] virtual void start_program(std::string_view name) = 0;
  // Ends the system: the terminal is given back in its normal state.
  [[noreturn]] virtual void return_to_system() = 0;

 protected:
  virtual int wait_for_key(int wait_ms) = 0;
  // Fails with 53 unless the program directory holds the named program.
  std::filesystem::path program_path(std::string_view name) const;

 private:
  TextScreen text_;
  GraphicsScreen graphics_;
  bool graphics_mode_ = false;
  FileSystem files_;
  Clock clock_;
  Printer printer_;
};

}  // namespace vela
