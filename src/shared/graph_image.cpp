#include "shared/graph_image.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/error.h"
#include "shared/digit_glyphs.h"

namespace vela {
namespace {

constexpr std::uint8_t memory_image_kind = 0xFD;
constexpr std::uint16_t display_segment = 0xB800;

void put_word(std::string& out, std::uint16_t w) {
  out.push_back(static_cast<char>(w & 0xFF));
  out.push_back(static_cast<char>(w >> 8));
}

}  // namespace

std::string graph_file_contents(const GraphicsScreen& screen) {
  std::string out;
  out.reserve(graph_file_bytes);
  out.push_back(static_cast<char>(memory_image_kind));
  put_word(out, display_segment);
  put_word(out, 0);
  put_word(out, static_cast<std::uint16_t>(graphics_image_bytes));
  // The screen keeps the bytes that belong to no pixel row at 0.
  const GraphicsImage& image = screen.image();
  out.append(reinterpret_cast<const char*>(image.data()), image.size());
  return out;
}

void save_graph_image(FileSystem& files, std::string_view dos_name, const GraphicsScreen& screen) {
  files.write_all(dos_name, graph_file_contents(screen));
}

void load_graph_bytes(std::string_view bytes, GraphicsScreen& screen) {
  auto damaged = [](std::string what) { throw Error(code::bad_file_mode, std::move(what)); };
  if (bytes.size() < graph_header_bytes)
    damaged(std::to_string(bytes.size()) + " bytes, shorter than the 7-byte header");
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  if (byte(0) != memory_image_kind) {
    char kind[8];
    std::snprintf(kind, sizeof kind, "%02Xh", byte(0));
    damaged(std::string("kind byte ") + kind + " where a graph image has FDh");
  }
  std::size_t length = byte(5) | static_cast<std::size_t>(byte(6)) << 8;
  if (length > graphics_image_bytes)
    damaged("image length " + std::to_string(length) + " beyond the screen's 16384 bytes");
  if (length > bytes.size() - graph_header_bytes)
    damaged("image length " + std::to_string(length) + " but only " +
            std::to_string(bytes.size() - graph_header_bytes) + " image bytes in the file");
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + graph_header_bytes;
  show_graph_image(screen, std::span<const std::uint8_t>(data, length));
}

void show_graph_image(GraphicsScreen& screen, std::span<const std::uint8_t> image) {
  screen.load_image(image);
  mark_labels(screen, find_label_glyphs(screen.image()));
}

void load_graph_image(const FileSystem& files, std::string_view dos_name, GraphicsScreen& screen) {
  // Bytes after the image are ignored, so no more than a whole image is read.
  load_graph_bytes(files.read_start(dos_name, graph_file_bytes), screen);
}

}  // namespace vela
