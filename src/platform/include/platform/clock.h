#pragma once
// The suite's date and time: the host clock plus an offset kept in a small
// file of the program directory, so that what the start-up program sets is
// seen by every program. The host clock is never changed. An offset that is
// not a whole number, is too large for the time arithmetic, or would give a
// year outside 1980 to 2099 is ignored as if the file were absent.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vela {

inline constexpr std::string_view clock_offset_name = "VELA.CLK";

class Clock {
 public:
  using Source = std::function<std::time_t()>;  // host seconds since the epoch
  Clock(FileSystem& fs, Source host_now);

  std::string date_text() const;  // "mm-dd-yyyy"
  std::string time_text() const;  // "hh:mm:ss", 24-hour
  // Refuse an impossible date or time with code 5.
  void set_date(int month, int day, int year);
  void set_time(int hour, int minute, int second);

 private:
  long long host_local() const;  // host seconds, as broken-down local time in UTC terms
  long long local_now() const;   // suite seconds, the same way
  // The stored offset, or 0 when it does not give a year from 1980 to 2099.
  long long offset_in_use() const;
  void store_offset(long long offset);

  FileSystem& fs_;
  Source host_now_;
  long long offset_ = 0;
};

}  // namespace vela
