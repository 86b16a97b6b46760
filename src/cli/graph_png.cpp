/*
 * Turns the two-colour screen image into PNG bytes by packing each screen row once, already
 * widened by the scale, and letting the encoder's row callback pick the packed row for each
 * picture row.
 */
#include "cli/graph_png.h"

#include <stdexcept>
#include <vector>

#include "platform/image_pixels.h"
#include "platform/png_image.h"

namespace vela::cli {

std::string png_bytes(const GraphicsImage& image, int scale, PixelShape shape) {
  if (scale < 1 || scale > max_png_scale) throw std::invalid_argument("PNG scale out of range");
  const int width = graphics_width * scale;
  const int height = (shape == PixelShape::square ? graphics_height : screen_picture_height) * scale;
  const std::size_t row_bytes = static_cast<std::size_t>(width + 7) / 8;
  // One row per screen row, each used for the picture rows that fall on it.
  std::vector<std::vector<std::uint8_t>> rows(graphics_height, std::vector<std::uint8_t>(row_bytes, 0));
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x) {
      if (!image_pixels::pixel(image, x, y)) continue;
      for (int k = 0; k < scale; ++k) {
        int px = x * scale + k;
        // The leftmost pixel is the highest bit. At scale 3, x = 5 covers px 15 to 17: bit 0x01 of
        // byte 1, then 0x80 and 0x40 of byte 2.
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(px / 8)] |=
            static_cast<std::uint8_t>(0x80 >> (px % 8));
      }
    }
  return png::one_bit(width, height, [&](int y) {
    return rows[static_cast<std::size_t>(static_cast<long>(y) * graphics_height / height)].data();
  });
}

}  // namespace vela::cli
