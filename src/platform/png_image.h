#pragma once
// Pictures as PNG files, written by libpng: the two-colour screen (1-bit
// greyscale, black for 0 and white for 1) for the terminal's pixel forms and
// the tool's graph pictures, and 8-bit colour charts. Also the zlib stream
// that the kitty form sends small pictures in.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vela::png {

// The bytes of a 1-bit PNG file of width x height pixels, compressed to the
// smallest file; row(y) gives the packed pixels of row y, (width + 7) / 8
// bytes with the leftmost pixel in bit 7 of the first (bits past the width
// are written as 0).
std::string one_bit(int width, int height, const std::function<const std::uint8_t*(int y)>& row);

// The bytes of a PNG file of 8-bit red, green and blue, row after row from
// the top; compressed for speed rather than the smallest file.
std::string rgb(int width, int height, std::span<const std::uint8_t> pixels);

// The zlib stream (RFC 1950) of the bytes, at the best compression.
std::string deflate(std::string_view bytes);

}  // namespace vela::png
