#pragma once
// What a program holds while it runs: its platform, its configuration (the
// current colour pair among it) and the variant of its line editor; and the
// configuration record read into it, its colours applied.
#include <functional>
#include <string>

#include "domain/configuration.h"
#include "domain/screen_layout.h"
#include "platform/platform.h"

namespace vela {

enum class EditorVariant { standard, clock, hooked };

// The extra keys of the hooked editor, each live only while its switch is on.
struct EditorHooks {
  bool readout_keys = false;     // F1 to F4
  bool search_list_key = false;  // F10
  std::function<void(int key)> action;
};

class Session {
 public:
  Session(Platform& platform, EditorVariant variant) : platform_(platform), variant_(variant) {}

  Platform& platform() { return platform_; }
  Screen& screen() { return platform_.screen(); }
  Configuration& config() { return config_; }
  const Configuration& config() const { return config_; }
  EditorVariant variant() const { return variant_; }
  EditorHooks& hooks() { return hooks_; }
  // The last error screen as it was left: its code and its text.
  struct ShownError {
    int code = 0;
    std::string text;
  };
  ShownError& last_error() { return last_error_; }

  // Colours for what is written next: the current pair, swapped, or blinking.
  void normal();
  void reverse();
  void blinking();
  // The swapped pair.
  TextColors reverse_colors() const;

 private:
  Platform& platform_;
  EditorVariant variant_;
  Configuration config_;
  EditorHooks hooks_;
  ShownError last_error_;
};

// Reads the configuration into the session and applies its colours.
void load_configuration(Session& session, bool trim_locations = false);
void apply_colors(Session& session);
// Makes the neutral colours the session's current colours and applies them.
void apply_neutral_colors(Session& session);

}  // namespace vela
