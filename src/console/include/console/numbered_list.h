#pragma once
// The numbered list a program pages through and picks an entry from by its
// number: one line per name, a page at a time, the number question or the
// wait after each page.
#include <optional>
#include <string_view>

#include "console/numbered_pages.h"
#include "console/screen_frame.h"

namespace vela {

class Session;

// Where a list lies on its screen and what it asks.
struct ListLayout {
  int page_size;
  int first_row;
  int last_row;    // the last row a line may take
  int area_width;  // columns from column 1 blanked between pages
  int name_column;
  // True: a number that reaches the name column pushes the name to the next
  // row. False: the name is written at its column on the number's row.
  bool long_number_wraps;
  int prompt_row;
  std::string_view number_prompt;  // written at (prompt_row, 1)
  int number_column;
  int prompt_width;          // columns blanked on the prompt row when a page ends
  HelpLine page_end_line;    // shown-only lists: the line on the prompt row
  int page_end_width;        // shown-only lists: columns blanked on the next page
};

enum class ListMode { list_only, select };

// Shows the names (at least one) from the first row, each page read as it
// is shown. In select mode returns the number chosen (1 up: any entry
// listed so far), or nothing for Escape; in list-only mode always nothing.
std::optional<long> numbered_list(Session& s, const ListEntries& names, const ListLayout& layout,
                                  ListMode mode);

}  // namespace vela
