#pragma once
// DOS file names: the 8.3 rule and wildcard patterns.
#include <string>
#include <string_view>

namespace vela::dos {

// A valid 8.3 name: 1-8 name characters, optionally a dot and 1-3 extension
// characters, none of them a character DOS refuses.
bool is_valid_name(std::string_view name);
std::string upper(std::string_view text);
// DOS wildcard match of a name against a pattern such as "*.G*" or "FILE?",
// without regard to case.
bool matches_pattern(std::string_view name, std::string_view pattern);
// The drive and folder part of a name or a data location: up to and
// including its last separator, else its drive's colon; empty when it has
// neither. A location "GRAPHS\OLD" names the folder GRAPHS\ and the start
// of the names in it.
std::string_view folder_part(std::string_view name);

}  // namespace vela::dos
