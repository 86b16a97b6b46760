// The date screen: month, day and a four-digit year, checked position by
// position as the digits are confirmed.
#include <string>

#include "console/program.h"
#include "startup/date_time.h"
#include "startup/digit_entry.h"

namespace vela::startup {
namespace {

enum Position { month_tens, month_units, day_tens, day_units, year_thousands, year_hundreds, year_tens, year_units };

constexpr DigitPosition positions[] = {
    {39, '0', '1', month_tens, month_units, After::next},
    {40, '0', '9', month_tens, day_tens, After::month},
    {42, '0', '3', month_units, day_units, After::next},
    {43, '0', '9', day_tens, year_thousands, After::day},
    {45, '1', '2', day_units, year_hundreds, After::next},
    {46, '0', '9', year_thousands, year_tens, After::next},
    {47, '0', '9', year_hundreds, year_units, After::next},
    {48, '0', '9', year_tens, year_units, After::year},
};

constexpr DigitScreen date_screen{"Date Set", "Abort program", HelpLine::accept_date,
                                  "Enter Date in the form Month/Day/Year", "Must be after 01/01/1986"};

constexpr int first_year = 1986;
constexpr int last_year = 2099;
constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool year_in_range(int year) { return year >= first_year && year <= last_year; }

// With a month outside 1 to 12 only the lower limit applies.
bool day_valid(int day, int month) {
  if (day < 1) return false;
  return month < 1 || month > 12 || day <= month_days[month - 1];
}

class DateEntry {
 public:
  explicit DateEntry(Session& s)
      : s_(s), digits_(digits_of(s.platform().clock().date_text())), shown_(digits_) {}

  void run() {
    draw_digit_screen(s_, date_screen);
    for (;;) {
      write_digit_line(s_, "Date: ", digits_, '/');
      EntryEnd end = edit_positions(
          s_, positions, [this](int p) { return digits_[static_cast<std::size_t>(p)]; },
          [this](int p, char digit) { return store(p, digit); });
      if (end == EntryEnd::question) {
        YesNoKey answer = ask_correct(s_);
        if (answer.escape) end = EntryEnd::escape;
        if (answer.no) continue;
      }
      if (end == EntryEnd::escape) return_to_dos(s_);
      if (!year_in_range(year())) {
        s_.platform().bell();
        continue;
      }
      // The date shown, accepted as it is, leaves the clock alone (past
      // midnight setting it would take the clock a day back).
      if (digits_ != shown_)
        s_.platform().clock().set_date(digits_value(digits_.substr(0, 2)),
                                       digits_value(digits_.substr(2, 2)), year());
      return;
    }
  }

 private:
  int year() const { return digits_value(digits_.substr(4, 4)); }

  // Keeps a confirmed digit and makes the check of its position.
  Next store(int position, char digit) {
    digits_[static_cast<std::size_t>(position)] = digit;
    switch (positions[position].after) {
      case After::month:
        last_month_ = digits_value(digits_.substr(0, 2));
        if (last_month_ >= 1 && last_month_ <= 12) return Next::at(day_tens);
        return refuse(month_tens);
      case After::day:
        last_day_ = digits_value(digits_.substr(2, 2));
        return day_valid(last_day_, last_month_) ? Next::at(year_thousands) : refuse(day_tens);
      case After::year:
        if (!year_in_range(year())) return refuse(year_thousands);
        if (last_month_ == 2 && last_day_ >= 29 && year() % 4 != 0) return refuse(day_tens);
        return Next::ending(EntryEnd::question);
      default:
        return Next::at(position + 1);
    }
  }

  Next refuse(int position) {
    s_.platform().bell();
    return Next::at(position);
  }

  Session& s_;
  std::string digits_;  // mmddyyyy
  const std::string shown_;  // the clock's date when the screen came up
  int last_month_ = 0;  // as formed at the latest month check, valid or not
  int last_day_ = 0;
};

}  // namespace

void enter_date(Session& s) { DateEntry(s).run(); }

}  // namespace vela::startup
