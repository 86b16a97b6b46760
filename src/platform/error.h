#pragma once
// The one failure type of the suite: a numeric error code from the error table.
#include <exception>
#include <string>

namespace vela {

namespace code {
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int out_of_memory = 7;
inline constexpr int division_by_zero = 11;
inline constexpr int device_timeout = 24;
inline constexpr int device_fault = 25;
inline constexpr int out_of_paper = 27;
inline constexpr int internal_error = 51;
inline constexpr int file_not_found = 53;
inline constexpr int bad_file_mode = 54;
inline constexpr int device_io_error = 57;
inline constexpr int file_already_exists = 58;
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int bad_record_number = 63;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int write_protect = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int disk_media_error = 72;
inline constexpr int path_file_access = 75;
inline constexpr int path_not_found = 76;
}  // namespace code

class Error : public std::exception {
 public:
  explicit Error(int code, std::string detail = {});
  int code() const noexcept { return code_; }
  const std::string& detail() const noexcept { return detail_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int code_;
  std::string detail_;
  std::string what_;
};

// Throws Error(code) unless the condition holds.
inline void require(bool condition, int error_code) {
  if (!condition) throw Error(error_code);
}

// The code a caught exception stands for: its own code for Error, 7 for an
// exhausted heap, 51 for anything else.
int failure_code(const std::exception& e) noexcept;

// Not failures: the ways a program run ends. They are not derived from
// std::exception so that no program handler catches them.
struct HandOver {
  std::string program;  // the program started in place of this one
};
struct ReturnToSystem {};

}  // namespace vela
