#pragma once
// Two-colour pictures as PNG files: 1-bit greyscale, black for 0 and white
// for 1, the pixel rows compressed with zlib.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vela::png {

// The bytes of a PNG file of width x height pixels; row(y) gives the packed
// pixels of row y, (width + 7) / 8 bytes with the leftmost pixel in bit 7 of
// the first (bits past the width are ignored).
std::string one_bit(int width, int height, const std::function<const std::uint8_t*(int y)>& row);

// The zlib stream (RFC 1950) of the bytes, at the best compression.
std::string deflate(std::string_view bytes);

}  // namespace vela::png
