#pragma once
// The texts of an import file (brand, model, comments) as the disk stores
// them: UTF-8, or Windows-1252 where a text is not UTF-8, into code page 437.
#include <string>
#include <string_view>

namespace vela::cli {

// A brand name or model number: upper case as the screens make it, blank
// filled to 20 bytes in `stored`. A text of more than 20 characters is cut
// to 20; `whole` then holds all of it as stored (code page 437, upper case),
// else it is empty. Refused, with the reason naming `column` and the
// character by its code point: a control character, a character the code
// page lacks or holds only among its control codes, and a double quote,
// which the screens refuse in names too (the search list quotes them).
// Empty for a good name.
std::string read_name(std::string_view column, std::string_view text, std::string& stored, std::string& whole);

// Comments, never refused: a character the code page lacks becomes the
// nearest it holds (or "?"), a control character a blank, and a text of
// more than 66 characters is cut. `note` says what was changed (one line,
// naming `column`), or is empty.
void read_comments(std::string_view column, std::string_view text, std::string& stored, std::string& note);

// "U+00A4 (¤)": a character as messages name it (control characters by
// their code point only).
std::string character_name(char32_t ch);

// Keys and column names: equal without regard to the case of A to Z, and
// without the blanks, tabs and carriage returns around them.
bool same_name(std::string_view a, std::string_view b);
std::string_view trimmed(std::string_view text);

}  // namespace vela::cli
