#include "cli/messages.h"

#include <cstdio>

#include "domain/error_message.h"
#include "platform/cp437.h"

namespace vela::cli {

std::string error_text(const std::string& what, const Error& e) {
  std::string text = what.empty() ? std::string() : what + ": ";
  text += std::string(error_message(e.code()));
  if (!e.detail().empty() && e.detail() != what) text += " (" + e.detail() + ")";
  return text;
}

namespace {

bool needs_escape(long cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string shown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const long cp = cp437::next_code_point(text, i);
    if (cp >= 0 && !needs_escape(cp)) {
      out.append(text.substr(start, i - start));
      continue;
    }
    char escape[16];
    if (cp == '\t' || cp == '\n' || cp == '\r') {
      out += '\\';
      out += cp == '\t' ? 't' : cp == '\n' ? 'n' : 'r';
      continue;
    }
    if (cp < 0x80)
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[start]));
    else
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(cp) & 0x1FFFFF);
    out += escape;
  }
  return out;
}

}  // namespace vela::cli
