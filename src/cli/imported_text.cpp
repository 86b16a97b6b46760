/*
 * Converts imported text to the disk's code page and fits it to the fixed widths of the stored
 * fields. Names and comments follow opposite policies: read_name refuses a character it cannot
 * store and returns the reason, while read_comments substitutes and describes the change in a
 * note. Both skip conversion for printable ASCII, and both convert before measuring, because
 * widths count code-page bytes rather than UTF-8 ones.
 */
#include "cli/imported_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "domain/driver_disk.h"
#include "platform/cp437.h"

namespace vela::cli {

namespace dd = driver_disk;

namespace {

bool is_control(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

// Printable ASCII, the usual text, is its own code-page-437 form.
bool plain_ascii(std::string_view text) {
  // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above 0x7E.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Each character of the text until `each` says no: UTF-8 as it is, other
// text read as Windows-1252.
template <typename Each>
void for_each_character(std::string_view text, Each each) {
  // Declared outside the branch because text becomes a view of it and is read until the loop ends.
  std::string decoded;
  // The encoding is chosen for the text as a whole: a single invalid UTF-8 sequence makes all of
  // it Windows-1252.
  if (!cp437::valid_utf8(text)) {
    decoded = cp437::windows_1252_to_utf8(text);
    text = decoded;
  }
  for (std::size_t i = 0; i < text.size();)
    if (!each(static_cast<char32_t>(cp437::next_code_point(text, i)))) return;
}

std::size_t length_without_trailing_blanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? 0 : end + 1;
}

}  // namespace

// Folds A to Z only; other bytes must match exactly.
bool same_name(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string character_name(char32_t ch) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
  std::string name = code;
  // A control character is named by its number alone, so that it is not itself sent out with the
  // message.
  if (is_control(ch)) return name;
  name += " (";
  cp437::append_utf8(name, ch);
  return name + ")";
}

// Returns an empty string on success. A refused character leaves stored and whole as they were,
// whereas the double-quote refusal comes after both have been set.
std::string read_name(std::string_view column, std::string_view text, std::string& stored, std::string& whole) {
  std::string converted;
  if (!plain_ascii(text)) {
    std::string why;
    for_each_character(text, [&](char32_t ch) {
      // A '?' from from_unicode marks a character the code page lacks. A real question mark is
      // below 0x80 and never reaches that test. A sign such as §, code 0x15 in code page 437, is
      // refused because its code would be a control code.
      std::uint8_t code = ch < 0x80 ? static_cast<std::uint8_t>(ch) : cp437::from_unicode(ch);
      if (is_control(ch))
        why = "control character " + character_name(ch);
      else if (ch >= 0x80 && code == '?')
        why = character_name(ch) + " is not in the disk's code page";
      else if (code < 0x20)
        why = character_name(ch) + " is held by the disk's code page only among its control codes";
      else
        converted.push_back(static_cast<char>(code));
      return why.empty();
    });
    if (!why.empty()) return std::string(column) + ": " + why;
    text = converted;
  }
  text = text.substr(0, length_without_trailing_blanks(text));
  // Left empty unless the name is too long; otherwise it gets the full name in upper case, which
  // lets a caller see that a cut was made and what was lost.
  whole.clear();
  if (text.size() > static_cast<std::size_t>(dd::name_width))
    for (char c : text) whole.push_back(static_cast<char>(cp437::upper(static_cast<std::uint8_t>(c))));
  // Filled in place: the row's buffers are used again for the next row.
  stored.assign(text.substr(0, dd::name_width));
  dd::normalize_name(stored);
  if (!dd::listable(stored))
    return std::string(column) + ": a double quote, which names cannot hold (the screens refuse it too)";
  return {};
}

void read_comments(std::string_view column, std::string_view text, std::string& stored, std::string& note) {
  note.clear();
  std::string converted;
  std::vector<std::string> replaced;  // "¤ as ?", each character once
  std::vector<char32_t> seen;
  bool controls = false;
  if (!plain_ascii(text)) {
    for_each_character(text, [&](char32_t ch) {
      if (ch < 0x80 && !is_control(ch)) {
        converted.push_back(static_cast<char>(ch));
      } else if (is_control(ch)) {
        converted.push_back(' ');
        controls = true;
      } else if (std::uint8_t code = cp437::from_unicode(ch); code != '?') {
        converted.push_back(static_cast<char>(code));
      } else {
        std::string_view nearest = cp437::nearest(ch);
        if (nearest.empty()) nearest = "?";
        // The replacement may be longer than one character, which is why the length is checked
        // only after the conversion.
        converted += nearest;
        if (std::find(seen.begin(), seen.end(), ch) == seen.end()) {
          seen.push_back(ch);
          std::string entry;
          cp437::append_utf8(entry, ch);
          replaced.push_back(entry + " as " + cp437::to_utf8(nearest));
        }
      }
      return true;
    });
    text = converted;
  }
  text = text.substr(0, length_without_trailing_blanks(text));
  // Trailing blanks are already gone, so text that exceeds the width by blanks alone is not
  // reported as cut.
  const bool cut = text.size() > static_cast<std::size_t>(dd::comments_width);
  stored.assign(text.substr(0, dd::comments_width));
  // The field always has its full width: shorter text is padded with blanks, and empty text
  // becomes all blanks.
  stored.resize(dd::comments_width, ' ');

  std::vector<std::string> parts;
  if (!replaced.empty()) {
    constexpr std::size_t listed = 8;
    std::string part = "stored ";
    for (std::size_t i = 0; i < replaced.size() && i < listed; ++i) part += (i ? ", " : "") + replaced[i];
    // With nine different replacements the first eight are named and ", ..." stands for the ninth.
    if (replaced.size() > listed) part += ", ...";
    parts.push_back(part + " (the disk's code page lacks them)");
  }
  if (controls) parts.push_back("control characters stored as blanks");
  if (cut) parts.push_back("cut to " + std::to_string(dd::comments_width) + " characters");
  if (parts.empty()) return;
  note = std::string(column) + ": ";
  for (std::size_t i = 0; i < parts.size(); ++i) note += (i ? "; " : "") + parts[i];
}

}  // namespace vela::cli
