/*
 * Turns an error code into its text by searching error_table; unlisted codes give "Undefined".
 */
#include "domain/error_message.h"

#include "platform/error_table.h"

namespace vela {

std::string_view error_message(int code) {
  for (const ErrorEntry& e : error_table)
    if (e.code == code) return e.message;
  return "Undefined";
}

}  // namespace vela
