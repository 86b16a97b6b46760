#include "platform/png_image.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <stdexcept>
#include <vector>

namespace vela::png {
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

enum class Effort { smallest, fast };

// The file of rows already laid out for libpng.
std::string encode(int width, int height, int bit_depth, int color_type, const std::vector<png_bytep>& rows,
                   Effort effort) {
  if (width < 1 || height < 1) throw std::invalid_argument("PNG picture without pixels");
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
  if (effort == Effort::fast) {
    // One filter and quick compression: flat charts compress well anyway.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 3);
  } else {
    // Two colours gain nothing from filters.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_COMPRESSION);
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bit_depth, color_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::string one_bit(int width, int height, const std::function<const std::uint8_t*(int y)>& row) {
  const std::size_t row_bytes = static_cast<std::size_t>(width + 7) / 8;
  const auto last_mask = static_cast<std::uint8_t>(width % 8 ? 0xFF << (8 - width % 8) : 0xFF);
  // The rows copied, so that the bits past the width are always 0.
  std::vector<std::uint8_t> packed(row_bytes * static_cast<std::size_t>(std::max(height, 0)));
  std::vector<png_bytep> rows(static_cast<std::size_t>(std::max(height, 0)));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* to = packed.data() + row_bytes * static_cast<std::size_t>(y);
    const std::uint8_t* from = row(y);
    std::copy(from, from + row_bytes, to);
    if (row_bytes) to[row_bytes - 1] &= last_mask;
    rows[static_cast<std::size_t>(y)] = to;
  }
  return encode(width, height, 1, PNG_COLOR_TYPE_GRAY, rows, Effort::smallest);
}

std::string rgb(int width, int height, std::span<const std::uint8_t> pixels) {
  if (width < 1 || height < 1 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    throw std::invalid_argument("PNG picture of the wrong size");
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3);
  return encode(width, height, 8, PNG_COLOR_TYPE_RGB, rows, Effort::fast);
}

std::string deflate(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib could not compress");
  out.resize(size);
  return out;
}

}  // namespace vela::png
