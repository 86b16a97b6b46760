#pragma once
// The line editor all typed input goes through, and the entry conventions
// built on it: menu selection, yes/no questions, numeric fields and the
// wait for Enter or Escape.
#include <optional>
#include <string>

namespace vela {

class Session;

struct EditResult {
  std::string text;
  bool escape = false;
  bool up = false;
};

// Milliseconds between two flips of the cursor mark, in every variant: the
// mark changes about twice a second.
inline constexpr int cursor_blink_ms = 504;
inline constexpr int default_max_length = 245;

// Edits `text` at the cursor; max_length 0 means 245. The variant of the
// session decides the blink rhythm, cursor up, the clock and the hooked keys.
EditResult edit_line(Session& s, std::string text, int max_length);
// Clears `clear_width` columns at (row, col), then edits there.
EditResult edit_field(Session& s, int row, int col, int clear_width, std::string text,
                      int max_length);

// Waits for Enter (false) or Escape (true); other keys are ignored.
bool wait_enter_escape(Session& s);

// The menu prompt: "Select option > " at (19, 1) and a 3-character field at
// (19, 17). Returns the entry chosen (1 to entries), or nothing for Escape
// when `escape_leaves`; other texts ask again silently.
std::optional<int> select_menu(Session& s, int entries, bool escape_leaves = true);
// The entry number a text selects: an exact "1" to "entries", else 0.
int menu_choice(const std::string& text, int entries);

enum class Answer { yes, no, escape, up };
// A yes/no question whose answer is read at (row, col) with the given
// max_length after clearing `clear_width` columns. Y/y and N/n answer it;
// Escape always leaves; cursor up leaves only when `up_allowed`; anything
// else asks again.
Answer ask_yes_no(Session& s, int row, int col, int max_length, bool up_allowed,
                  int clear_width = 3);
// The answer a text gives: yes, no, or nothing.
std::optional<Answer> yes_no_of(const std::string& text);

}  // namespace vela
