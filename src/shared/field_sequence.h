#pragma once
// The one entry loop of the suite: a screen's entry fields as data, and the
// sequence that walks them with the line editor.
//
// A field says where it stands, how many columns are blanked before each
// try, how many characters it takes, the number it edits and its accepted
// range, where cursor up and Escape lead, and how a refused value is asked
// again. Most fields are just that:
//
//   float fs = 0, qts = 0;
//   EntryField fields[] = {
//       {.row = 8, .col = 9, .clear_width = 9, .max_length = 8, .value = &fs, .range = {1, 20000}},
//       {.row = 9, .col = 9, .clear_width = 9, .max_length = 8, .value = &qts, .range = {0.001f, 1000}},
//   };
//   if (enter_fields(s, fields) == FieldsEnd::escape) return;
//
// A single field whose cursor up goes back to the caller (Escape always
// does unless told otherwise):
//
//   EntryField f{.row = 8, .col = 9, ..., .up = leave_fields, .before = write_prompt};
//   switch (enter_fields(s, {&f, 1})) { case FieldsEnd::done: ... case FieldsEnd::up: ... }
//
// A field with `text` instead of `value` edits a text and takes whatever is
// typed.
//
// Hooks say what a range cannot: `before` writes a prompt or a hint before
// each try; `read` turns the typed text into its number (unit letters);
// `check` tests an in-range value against other fields; `refused` answers a
// refusal (a bell, a message); `on_accept` sees a value before it is stored,
// while the old one is still in place (a change rule); `take` replaces the
// number and range for a field of another kind (a choice, a name), storing
// what the text means and saying whether it was taken.
#include <functional>
#include <span>
#include <string>

#include "shared/range.h"

namespace vela {

class Session;

// Where cursor up, Escape or a refusal leads: a field's index, or one of these.
inline constexpr int previous_field = -1;  // the field before; the first field goes to itself
inline constexpr int same_field = -2;
inline constexpr int leave_fields = -3;  // back to the caller

// What the next try of a refused field starts from.
enum class Retry {
  stored,  // the value stored before (silently, unless `refused` says otherwise)
  typed,   // the refused text as typed
};

// What an empty text means.
enum class EmptyText {
  number,      // the number 0, tested like any other
  zero,        // 0, taken whatever the range
  asks_again,  // nothing: the field is asked again from the stored value
};

struct EntryField {
  int row = 0;
  int col = 0;
  int clear_width = 0;  // blanks written at (row, col) before each try
  int max_length = 10;

  float* value = nullptr;       // the number edited
  std::string* text = nullptr;  // or a text, taken as typed
  Range range{};
  EmptyText empty = EmptyText::number;

  int up = previous_field;
  int escape = leave_fields;
  Retry retry = Retry::stored;
  int refused_to = same_field;  // the field asked next after a refusal

  // The text a try starts from; by default the stored text, or the stored
  // number (empty for 0), which, taken back unchanged, keeps the stored
  // number exactly.
  std::function<std::string()> start_text{};
  std::function<void()> before{};
  std::function<double(const std::string& text)> read{};
  std::function<bool(float v)> check{};
  std::function<void(float v)> refused{};
  std::function<void(float v)> on_accept{};
  std::function<bool(const std::string& text)> take{};
};

enum class FieldsEnd {
  done,    // the last field was accepted
  escape,  // Escape led back to the caller
  up,      // cursor up led back to the caller
};

// Runs the fields from `first` until the last one is accepted or a key
// leads back to the caller.
FieldsEnd enter_fields(Session& s, std::span<const EntryField> fields, std::size_t first = 0);

}  // namespace vela
