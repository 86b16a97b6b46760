#include "platform/headless_platform.h"

#include "platform/error.h"

namespace vela {

HeadlessPlatform::HeadlessPlatform(std::filesystem::path program_dir)
    : Platform(std::move(program_dir), [this] { return host_time_; }) {
  host_time_ = 567993600;  // a fixed moment, so screens that show the time are stable
}

HeadlessPlatform& HeadlessPlatform::type(std::string_view text) {
  for (char c : text) script_.push_back({static_cast<unsigned char>(c), false});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::key(int code) {
  script_.push_back({code});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::idle(int waits) {
  for (int i = 0; i < waits; ++i) script_.push_back({0, false});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::pass_ms(int ms) {
  if (ms > 0) script_.push_back({0, false, false, ms});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::key_during_work(int code) {
  script_.push_back({code, true});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::type_while_busy(std::string_view text) {
  for (char c : text) script_.push_back({static_cast<unsigned char>(c), false, true});
  return *this;
}

void HeadlessPlatform::buffer_busy_keys() {
  while (!script_.empty() && script_.front().while_busy) {
    type_ahead_.push_back(script_.front().key);
    script_.pop_front();
  }
}

HeadlessPlatform& HeadlessPlatform::type_ahead(std::string_view text) {
  for (char c : text) type_ahead_.push_back(static_cast<unsigned char>(c));
  return *this;
}

int HeadlessPlatform::wait_for_key(int timeout_ms) {
  ++polls_;
  timeouts_.push_back(timeout_ms);
  host_time_ += seconds_per_poll_;
  if (!type_ahead_.empty()) {
    int k = type_ahead_.front();
    type_ahead_.pop_front();
    return k;
  }
  for (;;) {
    if (script_.empty()) throw ScriptEnded{};
    Item& item = script_.front();
    if (item.key == 0 && item.pass_ms > 0) {
      // Time passing: the wait ends at its deadline if that comes first.
      if (timeout_ms >= 0 && timeout_ms <= item.pass_ms) {
        item.pass_ms -= timeout_ms;
        now_ms_ += timeout_ms;
        if (item.pass_ms == 0) script_.pop_front();
        return 0;
      }
      // The time runs out before the deadline: the wait goes on.
      now_ms_ += item.pass_ms;
      if (timeout_ms >= 0) timeout_ms -= item.pass_ms;
      script_.pop_front();
      continue;
    }
    Item taken = item;
    script_.pop_front();
    buffer_busy_keys();
    if (taken.key == 0 && timeout_ms > 0) now_ms_ += timeout_ms;
    return taken.key;
  }
}

int HeadlessPlatform::check_key() {
  if (!type_ahead_.empty()) {
    int k = type_ahead_.front();
    type_ahead_.pop_front();
    return k;
  }
  if (script_.empty() || !script_.front().during_work) return 0;
  int k = script_.front().key;
  script_.pop_front();
  buffer_busy_keys();
  return k;
}

void HeadlessPlatform::discard_keys() { type_ahead_.clear(); }

void HeadlessPlatform::start_program(std::string_view name) {
  program_path(name);  // 53 when the program is not in the program directory
  started_.emplace_back(name);
  throw HandOver{std::string(name)};
}

void HeadlessPlatform::return_to_system() { throw ReturnToSystem{}; }

std::string HeadlessPlatform::text(int row, int col, int length) const {
  return screen().text(row, col, length);
}

std::string HeadlessPlatform::row_text(int row) const { return text(row, 1, screen_cols); }

std::string HeadlessPlatform::row_trimmed(int row) const {
  std::string r = row_text(row);
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

}  // namespace vela
