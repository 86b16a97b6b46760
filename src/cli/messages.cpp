#include "cli/messages.h"

#include "shared/error_screen.h"

namespace vela::cli {

std::string error_text(const std::string& what, const Error& e) {
  std::string text = what.empty() ? std::string() : what + ": ";
  text += std::string(error_message(e.code()));
  if (!e.detail().empty() && e.detail() != what) text += " (" + e.detail() + ")";
  return text;
}

}  // namespace vela::cli
