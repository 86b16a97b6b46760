/*
 * Supplies page_through with the callbacks that draw one list on the screen. The screen's cursor
 * row is the state they share: show leaves it on the next free row, page_full measures from there,
 * and next_page puts it back on the first row.
 */
#include "console/numbered_list.h"

#include "console/line_editor.h"
#include "console/screen_parts.h"
#include "console/session.h"
#include "domain/number_format.h"

namespace vela {

std::optional<long> numbered_list(Session& s, const ListEntries& names, const ListLayout& l,
                                  ListMode mode) {
  Screen& screen = s.screen();
  auto number_of = [](long k) { return printed_number(static_cast<double>(k)); };
  // Rows an entry takes.
  auto rows_of = [&](long k) {
    // Must agree with the wrap test in show: with the name in column 5, a number text of 5
    // characters leaves the cursor in column 6, so the entry takes two rows.
    return l.long_number_wraps && static_cast<int>(number_of(k).size()) >= l.name_column ? 2 : 1;
  };
  auto show = [&](long k, const std::string& name) {
    screen.write(number_of(k));
    // A move to a column already passed continues on the next row.
    if (l.long_number_wraps && screen.col() > l.name_column) screen.new_line();
    screen.locate(screen.row(), l.name_column);
    screen.write(name);
    screen.new_line();
  };
  // A page also ends when the next entry would run past the last row.
  auto page_full = [&](long k) { return screen.row() + rows_of(k + 1) - 1 > l.last_row; };
  auto next_page = [&](int prompt_width) {
    blank(s, l.prompt_row, 1, prompt_width);
    blank_rows(s, l.first_row, l.last_row, 1, l.area_width);
    screen.locate(l.first_row, 1);
  };
  auto page_end = [&](long k, bool last_page) -> PageAnswer {
    if (mode == ListMode::list_only) {
      draw_help_line_at(s, l.page_end_line, l.prompt_row);
      // The wait comes first, so the last page too stays up until a key is pressed.
      if (wait_enter_escape(s) || last_page) return {PageEnd::ended};
      next_page(l.page_end_width);
      return {PageEnd::next_page};
    }
    screen.write_at(l.prompt_row, 1, l.number_prompt);
    // Passing k as the highest number lets entries of earlier pages be chosen too. The fourth
    // cleared column takes the cursor mark after three typed characters.
    const PageAnswer a = ask_entry_number(s, {l.prompt_row, l.number_column, 4}, k, last_page);
    if (a.end == PageEnd::chosen) blank(s, l.prompt_row, 1, l.prompt_width);
    if (a.end == PageEnd::next_page) next_page(l.prompt_width);
    return a;
  };
  screen.locate(l.first_row, 1);
  return page_through(names, show, page_end, page_full, l.page_size);
}

}  // namespace vela
