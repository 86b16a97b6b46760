#pragma once
// Numbered lists shown a page at a time (19 entries unless a list says), with the number question at
// each page end from which the user picks any entry listed so far.
#include <functional>
#include <optional>

namespace vela {

class Session;

inline constexpr int list_page_size = 19;

enum class PageEnd {
  next_page,  // list the next entries (the page end has made room for them)
  chosen,     // the list ends with an entry
  ended,      // the list ends without one (Escape, or the end of a shown list)
};
struct PageAnswer {
  PageEnd end = PageEnd::ended;
  long number = 0;  // the entry chosen, 1 up
};

// Lists entries 1 to count: show(k) writes entry k. A page ends after every
// page_size-th entry, after the last one, and after any entry for which
// page_full(k) holds; page_end(k, last_page) then decides how the list goes on.
std::optional<long> page_through(long count, const std::function<void(long k)>& show,
                                 const std::function<PageAnswer(long k, bool last_page)>& page_end,
                                 const std::function<bool(long k)>& page_full = {},
                                 long page_size = list_page_size);

// Where the number question reads its answer: `clear_width` columns cleared
// at (row, col), at most three digits.
struct NumberField {
  int row;
  int col;
  int clear_width;
};
// The answer to the number question after entry `highest`: Escape ends the
// list; cursor up asks again; an empty answer asks again on the last page
// and goes to the next page otherwise; a whole number from 1 to `highest`
// is chosen; anything else asks again.
PageAnswer ask_entry_number(Session& s, const NumberField& field, long highest, bool last_page);

}  // namespace vela
