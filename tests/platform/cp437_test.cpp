// Code page 437 beside Unicode: the nearest character for one it lacks, and
// the older files' Windows-1252.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace vela::cp437 {
namespace {

TEST(Cp437, CharactersTheCodePageLacksHaveTheirNearest) {
  const std::pair<char32_t, std::string_view> cases[] = {
      {U'\u00E3', "a"},       // a tilde: the letter without its mark
      {U'\u0158', "R"},       // R caron
      {U'\u00F8', "o"},       // o with stroke
      {U'\u0153', "oe"},      // ligature
      {U'\u20AC', "EUR"},     // euro sign
      {U'\u201C', "\""},      // curly quotes
      {U'\u2019', "'"},
      {U'\u2013', "-"},       // en dash
      {U'\u2026', "..."},     // ellipsis
      {U'\u2122', "TM"},
      {U'\u2126', "\xEA"},    // the ohm sign is the code page's omega
      {U'\u2103', "\xF8" "C"},  // degree Celsius: degree sign and C
      {U'\u00BE', "3/4"},
      {U'\uFF21', "A"},       // full-width A
      {U'\u2300', "\xED"},    // diameter sign: the code page's phi, a slashed circle
      {U'\u00A4', ""},        // the currency sign has none
      {U'\u4E2D', ""},        // nor has a Chinese character
  };
  for (auto [ch, text] : cases) EXPECT_EQ(nearest(ch), text) << std::hex << static_cast<unsigned>(ch);
}

TEST(Cp437, NearestTextsArePrintableAndOnlyForCharactersTheCodePageLacks) {
  for (char32_t ch = 0x20; ch < 0x10000; ++ch) {
    std::string_view text = nearest(ch);
    if (text.empty()) continue;
    EXPECT_EQ(from_unicode(ch), '?') << std::hex << static_cast<unsigned>(ch) << " is in the code page";
    for (char c : text) {
      unsigned char u = static_cast<unsigned char>(c);
      EXPECT_TRUE(u >= 0x20 && u != 0x7F) << std::hex << static_cast<unsigned>(ch);
    }
  }
}

TEST(Cp437, Windows1252IsLatin1WithPrintableCharactersAt80To9F) {
  EXPECT_EQ(windows_1252_to_utf8("M\xFCller \xE9"), "M\u00FCller \u00E9");
  EXPECT_EQ(windows_1252_to_utf8("\x80\x93q\x94\x85\x9F"), "\u20AC\u201Cq\u201D\u2026\u0178");
  EXPECT_EQ(windows_1252_to_utf8("\x81"), "\u0081");  // unused in 1252: the control character
}

TEST(Cp437, AMalformedSequenceIsOneByteAndReadingGoesOnAfterIt) {
  const std::string_view text = "\xE2\x82" "A\xC3\xA9";  // a sequence cut short, A, e acute
  std::vector<long> seen;
  for (std::size_t i = 0; i < text.size();) seen.push_back(next_code_point(text, i));
  EXPECT_EQ(seen, (std::vector<long>{-1, -1, 'A', 0xE9}));
}

}  // namespace
}  // namespace vela::cp437
