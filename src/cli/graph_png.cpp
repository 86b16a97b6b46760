#include "cli/graph_png.h"

#include "cli/command_line.h"

#ifdef VELA_WITH_PNG
#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <vector>

#include "platform/image_pixels.h"

namespace vela::cli {

namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

// Both failures of libpng end in its longjmp; the message is kept for the
// exception thrown after it.
void keep_message(png_structp png, png_const_charp message) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  *text = message ? message : "PNG encoder failure";
  png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// The file of rows already laid out for libpng.
std::string encode(int width, int height, int bit_depth, int color_type, std::vector<png_bytep>& rows, bool fast) {
  std::string out;
  std::string failure;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, keep_message, ignore_warning);
  if (!png) throw std::runtime_error("PNG encoder could not start");
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    throw std::runtime_error(failure.empty() ? "PNG encoder failure" : failure);
  }
  png_set_write_fn(png, &out, append_bytes, no_flush);
  if (fast) {
    // One filter and quick compression: flat charts compress well anyway.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 3);
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bit_depth, color_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::string png_bytes(const GraphicsImage& image, int scale, PixelShape shape) {
  if (scale < 1 || scale > max_png_scale) throw std::invalid_argument("PNG scale out of range");
  const int width = graphics_width * scale;
  const int height = (shape == PixelShape::square ? graphics_height : screen_picture_height) * scale;
  const std::size_t row_bytes = static_cast<std::size_t>(width + 7) / 8;
  // One row per screen row, each used for the picture rows that fall on it.
  std::vector<std::vector<png_byte>> rows(graphics_height, std::vector<png_byte>(row_bytes, 0));
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x) {
      if (!image_pixels::pixel(image, x, y)) continue;
      for (int k = 0; k < scale; ++k) {
        int px = x * scale + k;
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(px / 8)] |=
            static_cast<png_byte>(0x80 >> (px % 8));
      }
    }
  std::vector<png_bytep> row_pointers(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    row_pointers[static_cast<std::size_t>(y)] =
        rows[static_cast<std::size_t>(static_cast<long>(y) * graphics_height / height)].data();
  return encode(width, height, 1, PNG_COLOR_TYPE_GRAY, row_pointers, false);
}

std::string png_rgb_bytes(int width, int height, std::span<const std::uint8_t> rgb) {
  if (width < 1 || height < 1 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    throw std::invalid_argument("PNG picture of the wrong size");
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * width * 3);
  return encode(width, height, 8, PNG_COLOR_TYPE_RGB, rows, true);
}

}  // namespace vela::cli

#else

namespace vela::cli {

namespace {

[[noreturn]] void no_png() {
  file_failure("--png: this vela was built without PNG output (libpng); build it with libpng-dev installed");
}

}  // namespace

std::string png_bytes(const GraphicsImage&, int, PixelShape) { no_png(); }

std::string png_rgb_bytes(int, int, std::span<const std::uint8_t>) { no_png(); }

}  // namespace vela::cli

#endif
