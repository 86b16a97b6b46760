#pragma once
// The one interface through which programs reach the machine: the text and
// graphics screens, the keyboard, the bell, the printer, the clock, the files
// and the hand-over to another program. A terminal backend and a headless
// backend implement it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/graphics_screen.h"
#include "platform/printer.h"
#include "platform/screen.h"

namespace vela {

// The timeout of a wait that lasts until a key comes.
inline constexpr int no_deadline = -1;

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

  // Waits for a key, the program sleeping meanwhile: the key code, or 0 when
  // `timeout_ms` passed without one (no_deadline: no time limit). A wait may
  // also end early with 0 (a resize, a signal), so callers loop.
  int poll_key(int timeout_ms = no_deadline) { return wait_for_key(timeout_ms); }
  // A steady clock in milliseconds, for the deadlines of blinks and waits.
  virtual std::int64_t now_ms() const = 0;
  // Milliseconds until the system clock's next second begins (1 to 1000).
  virtual int ms_to_next_second() const = 0;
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
  virtual int wait_for_key(int timeout_ms) = 0;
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
