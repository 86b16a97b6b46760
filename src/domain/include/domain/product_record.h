#pragma once
// The product identification VELA-DA2 shipped with the system: record 1 of
// 17 bytes, a 12-character serial text and a 5-character version text.
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vela {

inline constexpr std::string_view product_file = "VELA-DA2";
inline constexpr int product_record_length = 17;
inline constexpr int serial_width = 12;
inline constexpr int version_width = 5;

// The news text shipped beside it, read item by item by New Information.
inline constexpr std::string_view news_file = "VELA-DA5";

struct ProductRecord {
  std::string serial;   // 12 characters, shown as stored
  std::string version;  // 5 characters, shown as stored
};

// Fails with 53 when the file is missing. A file shorter than a record
// reads with blanks for the missing bytes.
ProductRecord read_product_record(Platform& platform);

}  // namespace vela
