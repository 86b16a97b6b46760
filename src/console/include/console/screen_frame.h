#pragma once
// The frame every text screen shares: status line, rules, help lines, the
// two centring rules, the blinking "Loading..." and the main menu's clock.
#include <string>
#include <string_view>

namespace vela {

class Session;

enum class FrameVariant { menu, list, quit };

// Key pictures and box characters in code page 437.
namespace glyph {
inline constexpr std::string_view enter_key = "\x11\xC4\xC4\xD9";
inline constexpr std::string_view backspace_key = "\x11\xC4\xC4";
inline constexpr std::string_view left_key = "\x11-";
inline constexpr std::string_view right_key = "-\x10";
inline constexpr std::string_view up_key = "\x18";
inline constexpr std::string_view down_key = "\x19";
// Single-line box parts.
inline constexpr char horizontal = '\xC4';     // ─
inline constexpr char vertical = '\xB3';       // │
inline constexpr char top_left = '\xDA';       // ┌
inline constexpr char top_right = '\xBF';      // ┐
inline constexpr char bottom_left = '\xC0';    // └
inline constexpr char bottom_right = '\xD9';   // ┘
inline constexpr char branch_down = '\xC2';    // ┬
inline constexpr char branch_up = '\xC1';      // ┴
inline constexpr char cross = '\xC5';          // ┼
// Double-line box parts, and where a single line meets them.
inline constexpr char double_horizontal = '\xCD';    // ═
inline constexpr char double_vertical = '\xBA';      // ║
inline constexpr char double_top_left = '\xC9';      // ╔
inline constexpr char double_top_right = '\xBB';     // ╗
inline constexpr char double_bottom_left = '\xC8';   // ╚
inline constexpr char double_bottom_right = '\xBC';  // ╝
inline constexpr char double_branch_down = '\xD1';   // ╤
inline constexpr char double_branch_up = '\xCF';     // ╧
inline constexpr char double_branch_right = '\xCC';  // ╠
inline constexpr char double_branch_left = '\xB9';   // ╣
inline constexpr char double_cross = '\xD8';         // ╪
}  // namespace glyph

enum class HelpLine {
  select,            // needs the number of entries
  erase_a,
  erase_b,
  correct_a,
  correct_b,
  previous_long,
  previous_short,
  accept,
  continue_key,
  highlight,
  select_deselect,
  finished,
  to_continue,       // row 21 or 23: the caller says
  accept_date,
  accept_time,
  accept_character,
};

// The text of a help line in code page 437 (entries: for the select line).
std::string help_line_text(HelpLine line, int entries = 0);
// Its standard row.
int help_line_row(HelpLine line);
void draw_help_line(Session& s, HelpLine line, int entries = 0);
void draw_help_line_at(Session& s, HelpLine line, int row, int entries = 0);
// The select, erase and correct lines of a menu screen.
void draw_menu_help(Session& s, int entries, HelpLine erase, HelpLine correct);

// How the " VELA " tag of the status line is written: reverse video on text
// screens, plain on the graph screens.
enum class StatusTag { reverse, plain };
void draw_status_line(Session& s, std::string_view area_name, std::string_view escape_text,
                      StatusTag tag = StatusTag::reverse);
void draw_frame(Session& s, FrameVariant variant, std::string_view area_name,
                std::string_view escape_text);
// Clears the screen and draws the frame.
void draw_screen(Session& s, FrameVariant variant, std::string_view area_name,
                 std::string_view escape_text);
void show_area_name(Session& s, std::string_view area_name);
void show_escape_text(Session& s, std::string_view escape_text);
void blink_area_name(Session& s, std::string_view text);
void draw_rule(Session& s, int row);

enum class BoxLines { single_line, double_line };
// A box from (top, left) to (bottom, right), its inside left as it is; with
// `divider` a single vertical line at that column from top to bottom.
void draw_box(Session& s, int top, int bottom, int left, int right, BoxLines lines, int divider = 0);

// General centring: a line of length L starts in column INT((80 - L) / 2) + 1.
int center_column(int length);
// Error-screen centring: (80 - L) / 2 rounded to the nearest column; an exact
// half goes to the right.
int error_center_column(int length);
void write_centered(Session& s, int row, std::string_view text);
void write_error_centered(Session& s, int row, std::string_view text);

// The main menu's 11-character clock from the system time "hh:mm:ss".
std::string clock_text(std::string_view time_hhmmss);
void draw_clock(Session& s);

}  // namespace vela
