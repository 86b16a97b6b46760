/*
 * Draws the fixed parts of an 80-column text screen and works out the positions and texts they
 * need. draw_screen clears and then calls draw_frame, which puts the status line and rules in
 * place; help lines come from one table that holds both their wording and their standard row.
 * draw_box and the two centred writers set no colours and use the pair in force, while the other
 * drawing functions choose their own pair first.
 */
#include "console/screen_frame.h"

#include <array>
#include <cmath>

#include "console/session.h"
#include "domain/number_format.h"
#include "domain/screen_layout.h"

namespace vela {
namespace {

struct HelpLineText {
  HelpLine line;
  int row;
  // The pieces in order; "#" stands for the number of menu entries.
  std::array<std::string_view, 5> pieces;
};

using namespace glyph;

// Holds one entry for each HelpLine value. Pieces left out are empty and add nothing to the text,
// and five is the most an entry can take. The texts around "#" have no blank beside it, so any
// spacing there has to come from printed_number.
constexpr HelpLineText help_lines[] = {
    {HelpLine::select, 21, {"To select: type a number from 1 to", "#", "and press ENTER (", enter_key, ") key"}},
    {HelpLine::erase_a, 22, {"To erase: use BACK SPACE (", backspace_key, ") key"}},
    {HelpLine::erase_b, 22, {"To erase: use BACK SPACE key (", backspace_key, ")"}},
    {HelpLine::correct_a, 23, {"To correct: use cursor left (", left_key, ") and cursor right (", right_key, ") keys"}},
    {HelpLine::correct_b, 23, {"To correct: use cursor left (", left_key, ") and right keys (", right_key, ")"}},
    {HelpLine::previous_long, 21, {"Use cursor up key (", up_key, ") to go to previous entry. Use ENTER (", enter_key, ") key to accept."}},
    {HelpLine::previous_short, 21, {"Use cursor up key (", up_key, ") to go to previous entry"}},
    {HelpLine::accept, 21, {"Use ENTER (", enter_key, ") key to accept.       "}},
    {HelpLine::continue_key, 21, {"Press ENTER (", enter_key, ") key to continue"}},
    {HelpLine::highlight, 21, {"To highlight selection: use UP ARROW (", up_key, ") and DOWN ARROW (", down_key, ")"}},
    {HelpLine::select_deselect, 22, {"To select/de-select: use SPACE BAR"}},
    {HelpLine::finished, 23, {"When finished: press ENTER (", enter_key, ") key"}},
    {HelpLine::to_continue, 21, {"To continue: press ENTER (", enter_key, ") key"}},
    {HelpLine::accept_date, 21, {"To accept current DATE: press F1 function key"}},
    {HelpLine::accept_time, 21, {"To accept current TIME: press F1 function key"}},
    {HelpLine::accept_character, 22, {"To accept character: press ENTER (", enter_key, ") key"}},
};

const HelpLineText& find_help_line(HelpLine line) {
  for (const auto& h : help_lines)
    if (h.line == line) return h;
  // Reached only by a value without a table entry, which would then show the select line; a new
  // HelpLine therefore needs its entry above.
  return help_lines[0];
}

constexpr int escape_area_first = 44;
// The 11 characters of the clock fill columns 70 to 80. The escape text ends in the same columns,
// so whichever is written later covers the other.
constexpr int clock_column = 70;

}  // namespace

std::string help_line_text(HelpLine line, int entries) {
  std::string out;
  for (std::string_view piece : find_help_line(line).pieces)
    out += piece == "#" ? printed_number(entries) : std::string(piece);
  return out;
}

int help_line_row(HelpLine line) { return find_help_line(line).row; }

void draw_help_line_at(Session& s, HelpLine line, int row, int entries) {
  s.normal();
  s.screen().write_at(row, 1, help_line_text(line, entries));
}

void draw_help_line(Session& s, HelpLine line, int entries) {
  draw_help_line_at(s, line, help_line_row(line), entries);
}

void draw_menu_help(Session& s, int entries, HelpLine erase, HelpLine correct) {
  draw_help_line(s, HelpLine::select, entries);
  draw_help_line(s, erase);
  draw_help_line(s, correct);
}

void draw_status_line(Session& s, std::string_view area_name, std::string_view escape_text,
                      StatusTag tag) {
  s.normal();
  // Without a colour pair the tag stays plain.
  write_status_line(s.screen(), area_name, escape_text,
                    tag == StatusTag::reverse ? std::optional(s.reverse_colors()) : std::nullopt);
}

void draw_rule(Session& s, int row) {
  s.normal();
  s.screen().write_at(row, 1, std::string(80, glyph::horizontal));
}

// Columns are counted on the screen, so a divider must lie between left and right: with left 10
// and divider 25, the branch character goes to index 15 of the edge line. The value 0 means no
// divider.
void draw_box(Session& s, int top, int bottom, int left, int right, BoxLines lines, int divider) {
  const bool twin = lines == BoxLines::double_line;
  Screen& screen = s.screen();
  auto edge = [&](int row, char first, char middle, char last) {
    std::string line(static_cast<std::size_t>(right - left + 1), twin ? double_horizontal : horizontal);
    line.front() = first;
    line.back() = last;
    if (divider) line[static_cast<std::size_t>(divider - left)] = middle;
    screen.write_at(row, left, line);
  };
  const std::string side(1, twin ? double_vertical : vertical);
  edge(top, twin ? double_top_left : top_left, twin ? double_branch_down : branch_down,
       twin ? double_top_right : top_right);
  for (int row = top + 1; row < bottom; ++row) {
    screen.write_at(row, left, side);
    screen.write_at(row, right, side);
    // The divider is a single line even in a double box, matching the branch characters chosen for
    // the double edges.
    if (divider) screen.write_at(row, divider, std::string(1, vertical));
  }
  edge(bottom, twin ? double_bottom_left : bottom_left, twin ? double_branch_up : branch_up,
       twin ? double_bottom_right : bottom_right);
}

void draw_frame(Session& s, FrameVariant variant, std::string_view area_name,
                std::string_view escape_text) {
  draw_status_line(s, area_name, escape_text);
  draw_rule(s, 2);
  switch (variant) {
    case FrameVariant::menu: draw_rule(s, 20); break;
    case FrameVariant::list: draw_rule(s, 22); break;
    case FrameVariant::quit:
      draw_rule(s, 19);
      draw_rule(s, 24);
      break;
  }
}

void draw_screen(Session& s, FrameVariant variant, std::string_view area_name,
                 std::string_view escape_text) {
  s.normal();
  s.screen().clear();
  draw_frame(s, variant, area_name, escape_text);
}

void show_area_name(Session& s, std::string_view area_name) {
  s.normal();
  // Blanks columns 9 to 36 first, as a shorter name would leave the end of the old one standing.
  s.screen().write_at(1, 9, std::string(28, ' '));
  s.screen().write_at(1, 9, area_name);
}

void show_escape_text(Session& s, std::string_view escape_text) {
  s.normal();
  s.screen().write_at(1, escape_area_first, std::string(36, ' '));
  int length = static_cast<int>(escape_text.size());
  // The label takes 8 columns, so the text starts at 81 - length and its last character lands in
  // column 80. A text of 9 puts the label at 64 and itself at 72 to 80.
  s.screen().write_at(1, 73 - length, "ESCAPE: ");
  s.screen().write(escape_text);
}

// Clears nothing beforehand, so the text must be padded to cover the old name; loading_text has 28
// characters for this. The normal pair is set again at the end so that later writes do not blink.
void blink_area_name(Session& s, std::string_view text) {
  s.blinking();
  s.screen().write_at(1, 9, text);
  s.normal();
}

// A length of 10 gives column 36, and 11 gives 34 + 1 = 35, the odd blank falling to the right.
// Texts of 80 or more start in column 1.
int center_column(int length) { return length >= 80 ? 1 : (80 - length) / 2 + 1; }

int error_center_column(int length) {
  if (length >= 80) return 1;
  // Differs from center_column for even lengths: 10 gives floor(35.5) = 35 instead of 36, while 11
  // gives floor(35.0) = 35 in both.
  return static_cast<int>(std::floor((80 - length) / 2.0 + 0.5));
}

void write_centered(Session& s, int row, std::string_view text) {
  s.screen().write_at(row, center_column(static_cast<int>(text.size())), text);
}

void write_error_centered(Session& s, int row, std::string_view text) {
  s.screen().write_at(row, std::max(1, error_center_column(static_cast<int>(text.size()))), text);
}

// Needs the full "hh:mm:ss" with two hour digits. "00:05:09" becomes "12:05:09 AM" and "13:05:09"
// becomes " 1:05:09 PM"; morning hours keep their leading zero, and the blank before a single
// afternoon digit keeps the width at 11.
std::string clock_text(std::string_view t) {
  int hour = (t[0] - '0') * 10 + (t[1] - '0');
  std::string rest(t.substr(2, 6));  // ":mm:ss"
  if (hour == 0) return "12" + rest + " AM";
  if (hour < 12) return std::string(t.substr(0, 8)) + " AM";
  if (hour == 12) return "12" + rest + " PM";
  int h = hour - 12;
  std::string hh = h < 10 ? " " + std::to_string(h) : std::to_string(h);
  return hh + rest + " PM";
}

void draw_clock(Session& s) {
  // The line editor calls this while it waits for a key, so the cursor must return to the mark.
  // The colours are left at the normal pair.
  int row = s.screen().row(), col = s.screen().col();
  s.normal();
  s.screen().write_at(1, clock_column, clock_text(s.platform().clock().time_text()));
  s.screen().locate(row, col);
}

}  // namespace vela
