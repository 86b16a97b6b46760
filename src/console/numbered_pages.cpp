/*
 * Drives a paged list without drawing anything itself: page_through reads a page, hands each entry
 * to show and lets page_end decide how to go on. ask_entry_number is the number question that a
 * page_end callback can pass on as its decision.
 */
#include "console/numbered_pages.h"

#include <algorithm>
#include <cmath>

#include "console/line_editor.h"
#include "domain/driver_disk.h"
#include "domain/number_format.h"

namespace vela {

ListEntries held_entries(const std::vector<std::string>& entries) {
  return {static_cast<long>(entries.size()), [&entries](long first, long n) {
            // Both ends are clamped to the vector as it is now: of 5 entries, a request for 19
            // from number 4 gives the last two, and one from number 9 gives none.
            const auto from = entries.begin() + std::min<long>(first - 1, static_cast<long>(entries.size()));
            const auto to = from + std::min<long>(n, entries.end() - from);
            return std::vector<std::string>(from, to);
          }};
}

ListEntries table_entries(const driver_disk::TablePages& table) {
  return {table.count(), [&table](long first, long n) { return table.names(first, n); }};
}

// Needs a page_size above 0. Pages stay aligned to its multiples: if page_full ends a page of 19
// after entry 17, the next one asks for 19 - 17 = 2 entries and ends at 19.
std::optional<long> page_through(const ListEntries& entries,
                                 const std::function<void(long k, const std::string& entry)>& show,
                                 const std::function<PageAnswer(long k, bool last_page)>& page_end,
                                 const std::function<bool(long k)>& page_full, long page_size) {
  long last = entries.count;
  long next = 1;  // the first entry of the page to show
  while (next <= last) {
    // The page's entries up to where a page ends at the latest.
    const long wanted = std::min(page_size - (next - 1) % page_size, last - next + 1);
    const std::vector<std::string> page = entries.read(next, wanted);
    const long got = std::min(wanted, static_cast<long>(page.size()));
    // A short read moves the end: 5 entries got from number 20 on make 24 the last. With none got,
    // last becomes 19, the loop below shows nothing and page_end(19, true) follows.
    if (got < wanted) last = next - 1 + got;
    if (last == 0) break;
    long k = next - 1;  // the last entry shown
    for (long i = 0; i < got; ++i) {
      show(++k, page[static_cast<std::size_t>(i)]);
      if (k % page_size == 0 || k == last || (page_full && page_full(k))) break;
    }
    const PageAnswer a = page_end(k, k == last);
    if (a.end == PageEnd::chosen) return a.number;
    if (a.end == PageEnd::ended) break;
    next = k + 1;
  }
  return std::nullopt;
}

PageAnswer ask_entry_number(Session& s, const NumberField& field, long highest, bool last_page) {
  for (;;) {
    EditResult r = edit_field(s, field.row, field.col, field.clear_width, "", 3);
    if (r.escape) return {PageEnd::ended};
    if (r.up) continue;
    if (r.text.empty()) {
      // There is no next page to go to, so an empty answer cannot end the list; Escape does.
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
