#pragma once
// A graph image as a PNG picture: black for colour 0, white for colour 1,
// each pixel of the 640 x 200 screen a square of scale x scale pixels, in a
// 1-bit greyscale PNG.
#include <cstdint>
#include <span>
#include <string>

#include "platform/graphics_screen.h"

namespace vela::cli {

inline constexpr int max_png_scale = 8;

// Whether libpng was found when the tool was built.
#ifdef VELA_WITH_PNG
inline constexpr bool png_output_built = true;
#else
inline constexpr bool png_output_built = false;
#endif

// The PNG file's bytes; scale 1 to max_png_scale. Without libpng a Failure
// (status 1) that says so.
std::string png_bytes(const GraphicsImage& image, int scale);

// A picture of 8-bit red, green and blue, row after row from the top, as a
// PNG file's bytes; compressed for speed rather than the smallest file.
// Without libpng the same Failure as png_bytes.
std::string png_rgb_bytes(int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace vela::cli
