#pragma once
// The 8 x 8 glyphs of the code-page-437 character set that text on the
// graphics screen is drawn with: eight rows from the top, the leftmost pixel
// of a row in bit 7. The table is generated (scripts/make_font_table.py).
#include <array>
#include <cstdint>

namespace vela {

using Glyph = std::array<std::uint8_t, 8>;

extern const std::array<Glyph, 256> font_8x8;

}  // namespace vela
