#pragma once
// The one failure type of the suite: a numeric error code from the error table.
#include <exception>
#include <string>

#include "platform/error_table.h"

namespace vela {

namespace code {
inline constexpr int illegal_function_call = code_of("Illegal function call");
inline constexpr int overflow = code_of("Overflow");
inline constexpr int out_of_memory = code_of("Out of memory");
inline constexpr int division_by_zero = code_of("Division by zero");
inline constexpr int device_timeout = code_of("Device timeout");
inline constexpr int device_fault = code_of("Device fault");
inline constexpr int out_of_paper = code_of("Out of paper");
inline constexpr int internal_error = code_of("Internal error");
inline constexpr int bad_file_number = code_of("Bad file number");
inline constexpr int file_not_found = code_of("File not found");
inline constexpr int bad_file_mode = code_of("Bad file mode");
inline constexpr int device_io_error = code_of("Device I/O error");
inline constexpr int file_already_exists = code_of("File already exists");
inline constexpr int disk_full = code_of("Disk full");
inline constexpr int input_past_end = code_of("Input past end");
inline constexpr int bad_record_number = code_of("Bad record number");
inline constexpr int bad_file_name = code_of("Bad file name");
inline constexpr int too_many_files = code_of("Too many files");
inline constexpr int write_protect = code_of("Disk write protect");
inline constexpr int disk_not_ready = code_of("Disk not ready");
inline constexpr int disk_media_error = code_of("Disk media error");
inline constexpr int path_file_access = code_of("Path/file access error");
inline constexpr int path_not_found = code_of("Path not found");
inline constexpr int held_by_another_copy = code_of("File held by another copy of VELA");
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
