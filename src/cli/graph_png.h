#pragma once
// A graph image as a PNG picture: black for colour 0, white for colour 1, in
// a 1-bit greyscale PNG. By default the picture has the proportions of the
// screen the image was made for, 4:3: 640 x 480 pixels, each row of the
// image repeated evenly (picture row y shows image row y * 200 / 480,
// rounded down: 3, 2, 3, 2, 2 times). Square pixels give 640 x 200. A scale
// N multiplies both sides (at 4:3 the rows are spread the same way over the
// N times as many).
#include <string>

#include "platform/graphics_screen.h"

namespace vela::cli {

inline constexpr int max_png_scale = 8;

enum class PixelShape { screen, square };

inline constexpr int screen_picture_height = 480;  // the 4:3 picture of a 640-pixel width

// The PNG file's bytes; scale 1 to max_png_scale.
std::string png_bytes(const GraphicsImage& image, int scale, PixelShape shape = PixelShape::screen);

}  // namespace vela::cli
