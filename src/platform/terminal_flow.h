#pragma once
// Output kept within what the terminal has taken. After an update the
// terminal is asked for its status (ESC [ 5 n); it answers (ESC [ 0 n) only
// once it has read everything written before the question, so while an
// answer is awaited the terminal is still behind, and no further update is
// sent: the screen goes on changing in memory, and the next update brings
// the terminal straight to where it stands then. On a slow link the drawing
// thus never queues up behind the link.
//
// A terminal that has never answered is sent every update at once (asked
// again now and then, in case it answers late); one that answered once and
// leaves an answer waiting too long is sent the next update anyway.
#include <cstdint>
#include <string_view>

namespace vela {

class TerminalFlow {
 public:
  static constexpr std::string_view question = "\x1b[5n";
  // How long an answer is waited for before updates go out again.
  static constexpr int overdue_ms = 5000;

  // Whether a control sequence read from the terminal, without its ESC, is
  // the answer: "[0n" (ready) or "[3n" (a fault, but read all the same).
  static bool is_answer(std::string_view sequence);

  // Whether an update may be sent at `now_ms`.
  bool may_send(std::int64_t now_ms) const;
  // An update was sent at `now_ms`; `wants_answer`: it should be followed
  // by the question. Returns whether the question is to be written now
  // (not when one is awaited already).
  bool sent(std::int64_t now_ms, bool wants_answer);
  // The answer came.
  void answered();
  // Milliseconds until a held-back update may go all the same, or -1 when
  // none is held back.
  int hold_ms(std::int64_t now_ms) const;
  // Whether a question is awaited, and whether the terminal has answered one.
  bool awaiting() const { return awaiting_; }
  bool answers() const { return answers_; }
  // The terminal was used by another program meanwhile: its answer, if any,
  // is not waited for.
  void forget_question() { awaiting_ = false; }

 private:
  bool awaiting_ = false;
  bool answers_ = false;  // the terminal has answered a question
  std::int64_t asked_at_ = 0;
};

}  // namespace vela
