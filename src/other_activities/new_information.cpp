// New Information: the news text VELA-DA5 a page of 17 rows at a time, with
// the product identification on the help rows.
#include <string>

#include "console/line_editor.h"
#include "console/screen_frame.h"
#include "domain/product_record.h"
#include "other_activities/screens.h"
#include "platform/text_files.h"

namespace vela::other_activities {
namespace {

constexpr int first_row = 3, last_row = 19;
// The width a page clears; a longer item is cut there so that it never runs
// into the next row or the frame.
constexpr std::size_t item_width = 79;

void draw_product_lines(Session& s, const ProductRecord& product) {
  s.screen().write_at(21, 60, "Version Number: " + product.version);
  s.screen().write_at(22, 54, "Serial Number: " + product.serial);
}

void clear_page(Session& s) {
  for (int row = first_row; row <= last_row; ++row) s.screen().write_at(row, 1, std::string(item_width, ' '));
}

}  // namespace

void show_new_information(Session& s) {
  ProductRecord product = read_product_record(s.platform());
  draw_screen(s, FrameVariant::menu, "New Information", menu_escape_text);
  draw_help_line(s, HelpLine::continue_key);
  draw_product_lines(s, product);
  TextReader news(s.platform().files(), news_file);
  int row = first_row;
  for (;;) {
    std::string item = news.read_item();
    s.screen().write_at(row, 1, std::string_view(item).substr(0, item_width));
    s.screen().new_line();
    if (news.eof()) break;
    if (++row > last_row) {
      if (wait_enter_escape(s)) return;
      clear_page(s);
      row = first_row;
    }
  }
  wait_enter_escape(s);
}

}  // namespace vela::other_activities
