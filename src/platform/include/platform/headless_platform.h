#pragma once
// The platform for tests: keys come from a script, the screen is read by
// (row, column), bells are counted, the clock is set by the test and
// hand-overs are recorded instead of executed. When the script runs out at a
// wait, the run ends with ScriptEnded instead of hanging.
#include <ctime>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vela {

struct ScriptEnded {};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::filesystem::path program_dir);

  // Keys typed while the program waits, one per poll.
  HeadlessPlatform& type(std::string_view text);
  HeadlessPlatform& key(int code);
  // Waits that run out without a key: each ends at its deadline (a wait
  // without one returns at once, as after a wake-up).
  HeadlessPlatform& idle(int waits);
  // Time that passes without a key: waits end at their deadlines within it,
  // and the time left over carries into the next wait.
  HeadlessPlatform& pass_ms(int ms);
  // Keys typed while a long computation runs (seen by check_key too).
  HeadlessPlatform& key_during_work(int code);
  // Keys already waiting in the buffer: discarded when a field begins.
  HeadlessPlatform& type_ahead(std::string_view text);
  // Keys typed while the program is busy with the key before them: they wait
  // in the buffer, so the next field or wait that discards keys loses them.
  HeadlessPlatform& type_while_busy(std::string_view text);

  int check_key() override;
  std::int64_t now_ms() const override { return now_ms_; }
  int ms_to_next_second() const override { return 1000 - static_cast<int>(now_ms_ % 1000); }
  void discard_keys() override;
  void bell() override { ++bells_; }
  void present() override { ++presents_; }
  bool color_display() const override { return color_; }
  [[noreturn]] void start_program(std::string_view name) override;
  [[noreturn]] void return_to_system() override;

  void set_color_display(bool color) { color_ = color; }
  void set_host_time(std::time_t t) { host_time_ = t; }
  std::time_t host_time() const { return host_time_; }
  // Seconds the host clock moves on at every poll (0: it stands still).
  void set_seconds_per_poll(int s) { seconds_per_poll_ = s; }

  int bells() const { return bells_; }
  long polls() const { return polls_; }
  // The timeout of every wait so far, in order.
  const std::vector<int>& timeouts() const { return timeouts_; }
  bool script_done() const { return script_.empty() && type_ahead_.empty(); }
  const std::vector<std::string>& started() const { return started_; }

  // Screen text helpers for assertions; code-page-437 bytes.
  std::string text(int row, int col, int length) const;
  std::string row_text(int row) const;
  // The row with trailing blanks removed.
  std::string row_trimmed(int row) const;

 protected:
  int wait_for_key(int timeout_ms) override;

 private:
  struct Item {
    int key;  // 0: no key (a wait that runs out, or time passing)
    bool during_work = false;
    bool while_busy = false;
    int pass_ms = 0;  // for no key: the time that passes; 0 runs one wait out
  };
  void buffer_busy_keys();
  std::deque<Item> script_;
  std::deque<int> type_ahead_;
  int bells_ = 0;
  int presents_ = 0;
  long polls_ = 0;
  std::int64_t now_ms_ = 0;
  std::vector<int> timeouts_;
  bool color_ = true;
  std::time_t host_time_ = 0;
  int seconds_per_poll_ = 0;
  std::vector<std::string> started_;
};

}  // namespace vela
