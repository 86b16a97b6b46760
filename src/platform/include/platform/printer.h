#pragma once
// The printer: plain text lines appended to the report file of the program
// directory.
#include <string_view>

#include "platform/file_system.h"

namespace vela {

inline constexpr std::string_view report_file_name = "PRINTER.TXT";

class Printer {
 public:
  explicit Printer(FileSystem& fs) : fs_(fs) {}
  // A full disk is the printer out of paper (27); any other failure to write
  // is a device fault (25).
  void print_line(std::string_view text);

 private:
  FileSystem& fs_;
};

}  // namespace vela
