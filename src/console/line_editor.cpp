/*
 * Reads typed input key by key into a line held as two strings, the part before the cursor and the
 * part after it, so that edits happen where they meet. edit_field clears and places the field and
 * hands over to edit_line, which runs one LineEditor; the menu and yes/no questions loop over
 * edit_field until a text fits. Leaving by Escape or cursor up yields an empty text, so those
 * loops can treat an exit they do not allow as a wrong answer.
 */
#include "console/line_editor.h"

#include <algorithm>
#include <cstdint>

#include "console/screen_frame.h"
#include "console/session.h"
#include "platform/keys.h"

namespace vela {
namespace {

// The line is left_ + right_ throughout, and the screen cursor stands on the mark, just after
// left_. A new key branch must keep strings and cursor in step, since redraw and erase_back start
// from the screen cursor alone.
class LineEditor {
 public:
  // The first flip is due at once, so the blink starts with the first next_key. A starting text
  // longer than max_length is kept whole; the limit only stops further typing.
  LineEditor(Session& s, std::string text, int max_length)
      : s_(s), screen_(s.screen()), left_(std::move(text)),
        max_length_(max_length == 0 ? default_max_length : max_length),
        next_flip_(s.platform().now_ms()) {}

  EditResult run() {
    s_.platform().discard_keys();
    screen_.write(left_);
    for (;;) {
      redraw();
      int k = next_key();
      if (key::is_printable(k)) {
        if (static_cast<int>(left_.size() + right_.size()) < max_length_) {
          left_.push_back(static_cast<char>(k));
          screen_.write_char(static_cast<std::uint8_t>(k));
        }
      } else if (k == key::backspace || k == key::left) {
        if (!left_.empty()) {
          // Both keys take the last character off left_, but only cursor left keeps it. From "AB"
          // and "C", cursor left gives "A" and "BC", backspace "A" and "C".
          erase_back();
          char moved = left_.back();
          left_.pop_back();
          if (k == key::left) right_.insert(right_.begin(), moved);
        }
      } else if (k == key::right) {
        if (!right_.empty()) {
          left_.push_back(right_.front());
          screen_.write_char(static_cast<std::uint8_t>(right_.front()));
          right_.erase(right_.begin());
        }
      } else if (k == key::del) {
        if (!right_.empty()) right_.erase(right_.begin());
      } else if (k == key::enter) {
        // The right part moves one column left, over the mark, so the blank is needed to wipe its
        // old last character.
        screen_.write(right_ + " ");
        screen_.new_line();
        return {left_ + right_, false, false};
      } else if (k == key::escape) {
        return leave(true, false);
      } else if (k == key::up && s_.variant() != EditorVariant::clock) {
        // In the clock variant cursor up falls through to is_hooked_key, which refuses it, so the
        // key does nothing.
        return leave(false, true);
      } else if (is_hooked_key(k)) {
        // The action may move the cursor or change the colours; the next redraw needs both as they
        // were.
        int row = screen_.row(), col = screen_.col();
        s_.hooks().action(k);
        s_.normal();
        screen_.locate(row, col);
      }
    }
  }

 private:
  // Writes the cursor mark, the right part and one blank, then puts the
  // cursor back where the mark is.
  void redraw() {
    int row = screen_.row(), col = screen_.col();
    screen_.write("_" + right_ + " ");
    screen_.locate(row, col);
  }

  // Writing the blank wipes the mark and advances one column, so two back is the character before
  // the mark. From column 1 that gives 0, which becomes the last column of the row above.
  void erase_back() {
    screen_.write_char(' ');
    int row = screen_.row(), col = screen_.col() - 2;
    if (col < 1) {
      col += screen_cols;
      row = std::max(1, row - 1);
    }
    screen_.locate(row, col);
  }

  // Sleeps until a key comes, waking only for the next flip of the mark and,
  // in the clock variant, the clock's next second.
  int next_key() {
    Platform& p = s_.platform();
    const bool clock = s_.variant() == EditorVariant::clock;
    for (;;) {
      std::int64_t now = p.now_ms();
      // When 1200 ms late, the step is 504 * (1200 / 504 + 1) = 1512, so the mark flips once and
      // the next flip is 312 ms ahead. The new time lies past now, which keeps the wait below
      // positive.
      if (now >= next_flip_) {
        blink_phase_ ^= 1;
        // A late wake-up keeps the rhythm rather than flipping twice at once.
        next_flip_ += cursor_blink_ms * ((now - next_flip_) / cursor_blink_ms + 1);
        int row = screen_.row(), col = screen_.col();
        screen_.write_char(blink_phase_ ? '_' : ' ');
        screen_.locate(row, col);
      }
      int wait = static_cast<int>(next_flip_ - now);
      if (clock) wait = std::min(wait, p.ms_to_next_second());
      int k = p.poll_key(wait);
      if (k != key::none) return k;
      if (clock) draw_clock(s_);
    }
  }

  bool is_hooked_key(int k) const {
    if (s_.variant() != EditorVariant::hooked || !s_.hooks().action) return false;
    bool readout = k >= key::f1 && k <= key::f4;
    return (readout && s_.hooks().readout_keys) || (k == key::f10 && s_.hooks().search_list_key);
  }

  EditResult leave(bool escape, bool up) {
    screen_.write_char(' ');
    screen_.new_line();
    return {std::string{}, escape, up};
  }

  Session& s_;
  Screen& screen_;
  std::string left_, right_;
  int max_length_;
  std::int64_t next_flip_;
  int blink_phase_ = 0;
};

}  // namespace

EditResult edit_line(Session& s, std::string text, int max_length) {
  s.normal();
  return LineEditor(s, std::move(text), max_length).run();
}

EditResult edit_field(Session& s, int row, int col, int clear_width, std::string text,
                      int max_length) {
  s.normal();
  s.screen().write_at(row, col, std::string(static_cast<std::size_t>(clear_width), ' '));
  // The blanks left the cursor behind the field, and the editor starts wherever the cursor stands.
  s.screen().locate(row, col);
  return edit_line(s, std::move(text), max_length);
}

bool wait_enter_escape(Session& s) {
  s.platform().discard_keys();
  for (;;) {
    int k = s.platform().poll_key();
    if (k == key::enter) return false;
    if (k == key::escape) return true;
  }
}

int menu_choice(const std::string& text, int entries) {
  // Compared as text, so "01" gives 0 and not 1.
  for (int n = 1; n <= entries; ++n)
    if (text == std::to_string(n)) return n;
  return 0;
}

std::optional<int> select_menu(Session& s, int entries, bool escape_leaves) {
  s.normal();
  s.screen().write_at(19, 1, "Select option > ");
  for (;;) {
    EditResult r = edit_field(s, 19, 17, 3, "", 3);
    // When Escape may not leave, its empty text gives 0 below and the question is asked again.
    if (r.escape && escape_leaves) return std::nullopt;
    if (int n = menu_choice(r.text, entries)) return n;
  }
}

std::optional<Answer> yes_no_of(const std::string& text) {
  if (text == "Y" || text == "y") return Answer::yes;
  if (text == "N" || text == "n") return Answer::no;
  return std::nullopt;
}

Answer ask_yes_no(Session& s, int row, int col, int max_length, bool up_allowed,
                  int clear_width) {
  for (;;) {
    EditResult r = edit_field(s, row, col, clear_width, "", max_length);
    if (r.escape) return Answer::escape;
    if (r.up && up_allowed) return Answer::up;
    if (auto a = yes_no_of(r.text)) return *a;
  }
}

}  // namespace vela
