#pragma once
// What a program holds while it runs: its platform, its configuration (the
// current colour pair among it) and the variant of its line editor.
#include <functional>
#include <string>

#include "platform/platform.h"
#include "shared/configuration.h"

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

 private:
  Platform& platform_;
  EditorVariant variant_;
  Configuration config_;
  EditorHooks hooks_;
  ShownError last_error_;
};

}  // namespace vela
