#include "platform/terminal_flow.h"

namespace vela {

bool TerminalFlow::is_answer(std::string_view sequence) { return sequence == "[0n" || sequence == "[3n"; }

bool TerminalFlow::may_send(std::int64_t now_ms) const {
  return !awaiting_ || !answers_ || now_ms - asked_at_ >= overdue_ms;
}

bool TerminalFlow::sent(std::int64_t now_ms, bool wants_answer) {
  // An overdue answer is given up: the next question takes its place.
  if (awaiting_ && now_ms - asked_at_ >= overdue_ms) awaiting_ = false;
  if (!wants_answer || awaiting_) return false;
  awaiting_ = true;
  asked_at_ = now_ms;
  return true;
}

void TerminalFlow::answered() {
  awaiting_ = false;
  answers_ = true;
}

int TerminalFlow::hold_ms(std::int64_t now_ms) const {
  if (may_send(now_ms)) return -1;
  return static_cast<int>(asked_at_ + overdue_ms - now_ms);
}

}  // namespace vela
