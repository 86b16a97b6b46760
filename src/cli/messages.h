#pragma once
// How the tool words the failures of the suite's file layer.
#include <string>

#include "platform/error.h"

namespace vela::cli {

// "what: message of the code", with the failure's own detail (usually the
// file) after the message when it is not already `what`.
std::string error_text(const std::string& what, const Error& e);

}  // namespace vela::cli
