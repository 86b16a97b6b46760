#pragma once
// The messages of the error table, as the error screens and the vela tool
// give them.
#include <string_view>

namespace vela {

// The message of an error code; "Undefined" for a code not in the table.
std::string_view error_message(int code);

}  // namespace vela
