#include "platform/error.h"

#include <new>

namespace vela {

Error::Error(int code, std::string detail)
    : code_(code), detail_(std::move(detail)), what_("error " + std::to_string(code)) {
  if (!detail_.empty()) what_ += ": " + detail_;
}

int failure_code(const std::exception& e) noexcept {
  if (auto* err = dynamic_cast<const Error*>(&e)) return err->code();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return code::out_of_memory;
  return code::internal_error;
}

}  // namespace vela
