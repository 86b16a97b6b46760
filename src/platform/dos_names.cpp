#include "platform/dos_names.h"

#include <algorithm>
#include <cctype>

namespace vela::dos {
namespace {

bool is_name_char(unsigned char c) {
  if (c >= 128) return true;
  if (std::isalnum(c)) return true;
  static constexpr std::string_view allowed = "!#$%&'()-@^_`{}~";
  return allowed.find(static_cast<char>(c)) != std::string_view::npos;
}

bool valid_part(std::string_view part, std::size_t max) {
  return !part.empty() && part.size() <= max &&
         std::all_of(part.begin(), part.end(),
                     [](char c) { return is_name_char(static_cast<unsigned char>(c)); });
}

// Splits "NAME.EXT" into its two halves; a name without a dot has an empty
// extension.
std::pair<std::string_view, std::string_view> split(std::string_view name) {
  auto dot = name.find('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool match_part(std::string_view text, std::string_view pattern) {
  std::size_t i = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (i < text.size()) ++i;
      continue;
    }
    if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) !=
                                std::toupper(static_cast<unsigned char>(p)))
      return false;
    ++i;
  }
  return i == text.size();
}

}  // namespace

bool is_valid_name(std::string_view name) {
  if (name.find('.') == std::string_view::npos) return valid_part(name, 8);
  auto [base, ext] = split(name);
  if (ext.find('.') != std::string_view::npos) return false;
  return valid_part(base, 8) && valid_part(ext, 3);
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
  auto [nb, ne] = split(name);
  auto [pb, pe] = split(pattern);
  if (pattern.find('.') == std::string_view::npos) pe = {};
  return match_part(nb, pb) && match_part(ne, pe);
}

std::string_view folder_part(std::string_view name) {
  std::size_t split = name.find_last_of("\\/");
  if (split != std::string_view::npos) return name.substr(0, split + 1);
  return name.substr(0, name.size() >= 2 && name[1] == ':' ? 2 : 0);
}

}  // namespace vela::dos
