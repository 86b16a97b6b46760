#include "cli/output.h"

#include "cli/command_line.h"
#include "cli/messages.h"
#include "platform/error.h"
#include "platform/path_files.h"

namespace vela::cli {

CommandOutput::CommandOutput(std::ostream& standard_output, const std::optional<std::string>& file)
    : standard_output_(standard_output) {
  if (file && *file != "-") file_ = *file;
}

void CommandOutput::finish() {
  if (!file_) return;
  write_output(standard_output_, *file_, std::move(buffer_).str());
}

void write_output(std::ostream& standard_output, const std::string& file, std::string_view bytes) {
  if (file == "-") {
    standard_output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  try {
    path_files::replace(file, bytes);
  } catch (const Error& e) {
    file_failure(error_text(file, e));
  }
}

}  // namespace vela::cli
