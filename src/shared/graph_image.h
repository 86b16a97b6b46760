#pragma once
// Graph image files: the whole graphics screen in one piece. A file is a
// 7-byte header (the kind byte FDh, the segment B800h, the offset 0000h and
// the image length 4000h, each word little-endian) and the 16384 image bytes
// of the screen. The system writes the same layout for named graphs and for
// TEMP.GPH.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/graphics_screen.h"

namespace vela {

inline constexpr std::size_t graph_header_bytes = 7;
inline constexpr std::size_t graph_file_bytes = graph_header_bytes + graphics_image_bytes;

// The bytes of a graph image file for the screen as it stands; the image
// bytes that belong to no pixel row are 0.
std::string graph_file_contents(const GraphicsScreen& screen);
// Replaces the file (a location-prefixed DOS name) with the screen's image.
void save_graph_image(FileSystem& files, std::string_view dos_name, const GraphicsScreen& screen);
// Copies a graph image file into the screen: as many image bytes as the
// header gives, bytes after them ignored. A file that is not a graph image
// (too short for its header, another kind byte, a length beyond the file or
// the screen) fails with 54 and leaves the screen as it was; a missing file
// fails with 53.
void load_graph_image(const FileSystem& files, std::string_view dos_name, GraphicsScreen& screen);
// The same check and copy on bytes already read.
void load_graph_bytes(std::string_view bytes, GraphicsScreen& screen);
// Copies image bytes into the screen (GraphicsScreen::load_image) and puts
// the axis labels found in them into its text cells (digit_glyphs.h).
void show_graph_image(GraphicsScreen& screen, std::span<const std::uint8_t> image);

}  // namespace vela
