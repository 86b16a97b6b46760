#pragma once
// Where a command writes what it makes: standard output, or the file that
// -o FILE names ("-" is standard output again). A file is put in place only
// once the command has made all of it, through a temporary file and a
// rename, so a command that fails leaves an older file as it was.
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace vela::cli {

class CommandOutput {
 public:
  CommandOutput(std::ostream& standard_output, const std::optional<std::string>& file);

  std::ostream& stream() { return file_ ? buffer_ : standard_output_; }
  // The file written; a failure is a file failure naming it. Nothing to do
  // for standard output.
  void finish();

 private:
  std::ostream& standard_output_;
  std::optional<std::string> file_;
  std::ostringstream buffer_;
};

// Bytes made whole (a picture) to the file, or to standard output for "-".
void write_output(std::ostream& standard_output, const std::string& file, std::string_view bytes);

}  // namespace vela::cli
