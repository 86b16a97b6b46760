#pragma once
// Numbered lists shown a page at a time (19 entries unless a list says), with the number question at
// each page end from which the user picks any entry listed so far.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vela {

namespace driver_disk {
class TablePages;
}

class Session;

inline constexpr int list_page_size = 19;

// The entries of a list, read a page at a time as the pages are shown: a
// list of any length costs the memory of one page.
struct ListEntries {
  long count = 0;  // the entries the list numbers, fixed when it begins
  // Entries first to first + n - 1 as they are now: fewer, or none, where
  // the list has become shorter since it began.
  std::function<std::vector<std::string>(long first, long n)> read;
};
// Entries held in memory (the vector must outlive the list).
ListEntries held_entries(const std::vector<std::string>& entries);
// The stored names of a table of the driver data disk (which must outlive
// the list).
ListEntries table_entries(const driver_disk::TablePages& table);

enum class PageEnd {
  next_page,  // list the next entries (the page end has made room for them)
  chosen,     // the list ends with an entry
  ended,      // the list ends without one (Escape, or the end of a shown list)
};
struct PageAnswer {
  PageEnd end = PageEnd::ended;
  long number = 0;  // the entry chosen, 1 up
};

// Lists entries 1 to entries.count, each page read as it is shown: show(k,
// entry) writes entry k. A page ends after every page_size-th entry, after
// the last one, and after any entry for which page_full(k) holds;
// page_end(k, last_page) then decides how the list goes on. A list that has
// become shorter meanwhile ends at the last entry it still holds: when
// nothing is left of a page, its page end comes at once after the entries
// shown before (and a list with nothing left at all ends at once).
std::optional<long> page_through(const ListEntries& entries,
                                 const std::function<void(long k, const std::string& entry)>& show,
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
