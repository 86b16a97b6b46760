#include "shared/numbered_pages.h"

#include <cmath>

#include "shared/line_editor.h"
#include "shared/number_format.h"

namespace vela {

std::optional<long> page_through(long count, const std::function<void(long k)>& show,
                                 const std::function<PageAnswer(long k, bool last_page)>& page_end,
                                 const std::function<bool(long k)>& page_full, long page_size) {
  for (long k = 1; k <= count; ++k) {
    show(k);
    const bool last_page = k == count;
    if (k % page_size != 0 && !last_page && !(page_full && page_full(k))) continue;
    const PageAnswer a = page_end(k, last_page);
    if (a.end == PageEnd::chosen) return a.number;
    if (a.end == PageEnd::ended) return std::nullopt;
  }
  return std::nullopt;
}

PageAnswer ask_entry_number(Session& s, const NumberField& field, long highest, bool last_page) {
  for (;;) {
    EditResult r = edit_field(s, field.row, field.col, field.clear_width, "", 3);
    if (r.escape) return {PageEnd::ended};
    if (r.up) continue;
    if (r.text.empty()) {
      if (last_page) continue;
      return {PageEnd::next_page};
    }
    const double n = numeric_value(r.text);
    // Only whole entry numbers select; a fraction asks again.
    if (n < 1 || n > static_cast<double>(highest) || n != std::floor(n)) continue;
    return {PageEnd::chosen, static_cast<long>(n)};
  }
}

}  // namespace vela
