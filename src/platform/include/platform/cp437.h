#pragma once
// Code page 437 to Unicode, all 256 codes with their glyphs (01h-1Fh and 7Fh
// as the pictures the PC shows, not as control codes).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vela::cp437 {

char32_t to_unicode(std::uint8_t code);
// UTF-8 text of a stretch of code-page-437 bytes.
std::string to_utf8(std::string_view cp437_text);
// The code-page-437 byte of a Unicode character, or '?' when it has none.
std::uint8_t from_unicode(char32_t ch);
// One character in UTF-8, appended to `out`.
void append_utf8(std::string& out, char32_t ch);
// Whether text is well-formed UTF-8.
bool valid_utf8(std::string_view text);
// The code point starting at text[i], advancing i past it; -1 for a
// malformed sequence (overlong forms and surrogates included), i then past
// its first byte.
long next_code_point(std::string_view text, std::size_t& i);
// UTF-8 of text in Windows code page 1252 (Latin-1 with printable
// characters at 80h-9Fh), the usual code of older text files; the five codes
// 1252 leaves unused become the control characters of the same number.
std::string windows_1252_to_utf8(std::string_view text);

// For a character the code page lacks, the nearest text it holds, as
// code-page-437 bytes of printable characters ("a" for a with tilde, "EUR"
// for the euro sign); empty when there is none.
std::string_view nearest(char32_t ch);

// A character in upper case: a to z, and every other letter whose capital
// the code page holds (u umlaut to U umlaut, e acute to E acute, small sigma
// and phi to their capitals). Letters without one, and all other
// characters, stay as they are.
extern const std::array<std::uint8_t, 256> upper_case;
inline std::uint8_t upper(std::uint8_t code) { return upper_case[code]; }

}  // namespace vela::cp437
