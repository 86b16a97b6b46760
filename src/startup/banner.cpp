#include "startup/banner.h"

#include <string>
#include <string_view>
#include <utility>

#include "console/screen_frame.h"
#include "console/session.h"
#include "domain/configuration.h"
#include "platform/keys.h"

namespace vela::startup {
namespace {

constexpr std::string_view product_title = "VELACRAFT";
constexpr int bar_first_row = 5, bar_last_row = 9, title_row = 7;
constexpr int bar_column = 18, bar_width = 44;

constexpr std::pair<int, std::string_view> notices[] = {
    {12, "VELACRAFT Loudspeaker Design Workbench"},
    {13, "Copyright (C) ORBELLE.  All rights reserved."},
    {17, "This copy is licensed to one designer for use on one computer."},
    {18, "Copying it for any other use is not permitted."},
};

constexpr std::string_view space_bar_prompt = " Press SPACE BAR to continue ";

constexpr std::pair<int, std::string_view> monochrome_lines[] = {
    {8, "YOU ARE NOT USING A COLOR/GRAPHICS MONITOR ADAPTER"},
    {10, "THIS PROGRAM USES GRAPHICS AND REQUIRES THIS ADAPTER"},
};

void draw_bar(Session& s) {
  Screen& screen = s.screen();
  s.reverse();
  for (int row = bar_first_row; row <= bar_last_row; ++row)
    screen.write_at(row, bar_column, std::string(bar_width, ' '));
  // Of an odd number of spare columns the extra one goes before the title.
  int spare = bar_width - static_cast<int>(product_title.size());
  screen.write_at(title_row, bar_column + (spare + 1) / 2, product_title);
  s.normal();
}

// The shadow is a single-line box one column right of the bar and one row
// below it, drawn first so that the bar covers all but its right and
// bottom edges.
void draw_shadow(Session& s) {
  s.normal();
  draw_box(s, bar_first_row, bar_last_row + 1, bar_column + 1, bar_column + bar_width + 1, BoxLines::single_line);
}

void wait_for_space(Session& s) {
  s.platform().discard_keys();
  for (;;) {
    int k = s.platform().poll_key();
    if (k == key::space) return;
    if (k != key::none) s.platform().discard_keys();
  }
}

}  // namespace

void show_banner(Session& s) {
  s.normal();
  s.screen().clear();
  draw_shadow(s);
  draw_bar(s);
  for (auto [row, text] : notices) write_centered(s, row, text);
  s.reverse();
  write_centered(s, 23, space_bar_prompt);
  s.normal();
  wait_for_space(s);
}

void refuse_monochrome(Session& s) {
  apply_neutral_colors(s);
  s.screen().clear();
  for (auto [row, text] : monochrome_lines) write_centered(s, row, text);
  s.reverse();
  write_centered(s, 20, space_bar_prompt);
  s.normal();
  s.platform().discard_keys();
  while (s.platform().poll_key() != key::space) {
  }
}

}  // namespace vela::startup
