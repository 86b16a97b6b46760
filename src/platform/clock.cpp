#include "platform/clock.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <cstdio>

#include "platform/error.h"

namespace vela {
namespace {

constexpr long long seconds_per_day = 86400;
// The years the suite's dates may fall in, and a bound on any offset that
// keeps every sum with a host time far from overflowing.
constexpr int first_year = 1980, last_year = 2099;
constexpr long long largest_offset = 400LL * 366 * seconds_per_day;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long long days_from_civil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
  int year, month, day;
};

Civil civil_from_days(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The offset a VELA.CLK holds: one whole number, blanks and line ends
// around it allowed; nothing for anything else.
std::optional<long long> parse_offset(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  long long value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (value > largest_offset || value < -largest_offset) return std::nullopt;
  return value;
}

}  // namespace

Clock::Clock(FileSystem& fs, Source host_now) : fs_(fs), host_now_(std::move(host_now)) {
  try {
    if (std::optional<long long> stored = parse_offset(fs_.read_start(clock_offset_name, 64))) offset_ = *stored;
  } catch (const Error&) {
    // No offset file (or none that can be read): the host clock as it is.
  }
}

long long Clock::host_local() const {
  std::time_t host = host_now_();
  std::tm tm{};
  localtime_r(&host, &tm);
  long long local = days_from_civil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                    static_cast<unsigned>(tm.tm_mday)) *
                        seconds_per_day +
                    tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec;
  return local;
}

long long Clock::offset_in_use() const {
  int year = civil_from_days(floor_div(host_local() + offset_, seconds_per_day)).year;
  return year >= first_year && year <= last_year ? offset_ : 0;
}

long long Clock::local_now() const { return host_local() + offset_in_use(); }

std::string Clock::date_text() const {
  Civil c = civil_from_days(floor_div(local_now(), seconds_per_day));
  char buf[48];
  // Four digits whatever the host clock says, so the text is always 10 long.
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", c.month, c.day, (c.year % 10000 + 10000) % 10000);
  return buf;
}

std::string Clock::time_text() const {
  long long s = local_now() - floor_div(local_now(), seconds_per_day) * seconds_per_day;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

void Clock::set_date(int month, int day, int year) {
  static constexpr int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  require(year >= first_year && year <= last_year && month >= 1 && month <= 12, code::illegal_function_call);
  int last = month_days[month - 1] + (month == 2 && is_leap(year) ? 1 : 0);
  require(day >= 1 && day <= last, code::illegal_function_call);
  long long now = local_now();
  long long time_of_day = now - floor_div(now, seconds_per_day) * seconds_per_day;
  long long wanted = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
                         seconds_per_day + time_of_day;
  store_offset(offset_in_use() + (wanted - now));
}

void Clock::set_time(int hour, int minute, int second) {
  require(hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59,
          code::illegal_function_call);
  long long now = local_now();
  long long day_start = floor_div(now, seconds_per_day) * seconds_per_day;
  long long wanted = day_start + hour * 3600LL + minute * 60LL + second;
  store_offset(offset_in_use() + (wanted - now));
}

void Clock::store_offset(long long offset) {
  fs_.write_all(std::string(clock_offset_name), std::to_string(offset) + "\n");
  offset_ = offset;
}

}  // namespace vela
