#pragma once
// How the tool words the failures of the suite's file layer, and how it
// shows texts that came from its input.
#include <string>
#include <string_view>

#include "platform/error.h"

namespace vela::cli {

// "what: message of the code", with the failure's own detail (usually the
// file) after the message when it is not already `what`.
std::string error_text(const std::string& what, const Error& e);

// A text as a terminal may be sent it: UTF-8 characters as they are, but
// control characters (C0, DEL and C1), the characters that turn the
// direction of a line, and bytes that are not UTF-8 written as escapes
// ("\t", "\n", "\r", "\x1B" for a byte, "\u009B" for a character), so that
// no text from a file or a command line can move the cursor, clear or
// retitle the terminal, or make one line look like another.
std::string shown(std::string_view text);

}  // namespace vela::cli
