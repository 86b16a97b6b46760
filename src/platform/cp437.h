#pragma once
// Code page 437 to Unicode, all 256 codes with their glyphs (01h-1Fh and 7Fh
// as the pictures the PC shows, not as control codes).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vela::cp437 {

char32_t to_unicode(std::uint8_t code);
// UTF-8 text of a stretch of code-page-437 bytes.
std::string to_utf8(std::string_view cp437_text);
// The code-page-437 byte of a Unicode character, or '?' when it has none.
std::uint8_t from_unicode(char32_t ch);
// Code-page-437 bytes of UTF-8 text; nothing when the text is not valid
// UTF-8 or holds a character the code page lacks.
std::optional<std::string> from_utf8(std::string_view utf8_text);
// Whether text is well-formed UTF-8.
bool valid_utf8(std::string_view text);

}  // namespace vela::cp437
