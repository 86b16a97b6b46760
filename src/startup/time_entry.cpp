// The time screen: hours, minutes and seconds in 24-hour form. The hour
// digits are kept aside until the hour has been checked.
#include <string>

#include "startup/date_time.h"
#include "startup/digit_entry.h"

namespace vela::startup {
namespace {

enum Position { hour_tens, hour_units, minute_tens, minute_units, second_tens, second_units };

constexpr DigitPosition positions[] = {
    {39, '0', '2', hour_tens, hour_units, After::next},
    {40, '0', '9', hour_tens, minute_tens, After::hour},
    {42, '0', '5', hour_units, minute_units, After::next},
    {43, '0', '9', minute_tens, second_tens, After::next},
    {45, '0', '5', minute_units, second_units, After::next},
    {46, '0', '9', second_tens, second_units, After::done},
};

constexpr DigitScreen time_screen{"Time Set", "Date Set", HelpLine::accept_time,
                                  "Enter Time in the form Hours/Minutes/Seconds",
                                  "Must be in Military Time, (24 hour format)"};

constexpr int last_hour = 23;

class TimeEntry {
 public:
  explicit TimeEntry(Session& s)
      : s_(s), digits_(digits_of(s.platform().clock().time_text())), shown_(digits_) {}

  bool run() {
    draw_digit_screen(s_, time_screen);
    for (;;) {
      tentative_hour_ = digits_.substr(0, 2);
      write_digit_line(s_, "Time: ", digits_, ':');
      EntryEnd end = edit_positions(
          s_, positions, [this](int p) { return digit_at(p); },
          [this](int p, char digit) { return store(p, digit); });
      if (end == EntryEnd::restart) continue;
      if (end == EntryEnd::question) {
        YesNoKey answer = ask_correct(s_);
        if (answer.escape) end = EntryEnd::escape;
        if (answer.no) continue;
      }
      if (end == EntryEnd::escape) return false;
      // The time shown when the screen came up, accepted as it is, leaves
      // the clock alone: setting it would take back the seconds the screen
      // was open.
      if (digits_ == shown_) return true;
      s_.platform().clock().set_time(digits_value(digits_.substr(0, 2)),
                                     digits_value(digits_.substr(2, 2)),
                                     digits_value(digits_.substr(4, 2)));
      return true;
    }
  }

 private:
  // The hour positions edit the tentative hour digits.
  char& digit_at(int position) {
    auto p = static_cast<std::size_t>(position);
    return position <= hour_units ? tentative_hour_[p] : digits_[p];
  }

  Next store(int position, char digit) {
    digit_at(position) = digit;
    switch (positions[position].after) {
      case After::hour:
        if (digits_value(tentative_hour_) > last_hour) {
          s_.platform().bell();
          return Next::ending(EntryEnd::restart);  // the previous hour is shown again
        }
        digits_.replace(0, 2, tentative_hour_);
        return Next::at(minute_tens);
      case After::done:
        return Next::ending(EntryEnd::question);
      default:
        return Next::at(position + 1);
    }
  }

  Session& s_;
  std::string digits_;          // hhmmss as it will be set
  std::string tentative_hour_;  // the hour digits being entered
  const std::string shown_;     // the clock's time when the screen came up
};

}  // namespace

bool enter_time(Session& s) { return TimeEntry(s).run(); }

}  // namespace vela::startup
