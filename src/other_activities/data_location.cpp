// Configure Data Location: where the driver data disk and the graph data
// disk are found, stored as typed after a yes.
#include <string>
#include <string_view>

#include "console/field_sequence.h"
#include "console/line_editor.h"
#include "console/screen_frame.h"
#include "domain/configuration.h"
#include "other_activities/screens.h"

namespace vela::other_activities {
namespace {

constexpr std::string_view instructions[] = {
    "Enter a DISK DRIVE LETTER or PATH NAME for your Data Disks.  If entering a",
    "drive letter only, without a path name, a semi-colon must follow the letter",
    "(for example, A: or B:).  If using a path name, a back slash must follow the",
    "path name (for example, DRIVERS\\ or C:VELA\\DRIVERS\\).",
};

constexpr int driver_row = 10, graph_row = 13, question_row = 15;
constexpr std::string_view question = "Is this correct? (Y/N) ";

void draw(Session& s) {
  draw_entry_screen(s, "Configure Data Location");
  int row = 3;
  for (std::string_view line : instructions) s.screen().write_at(row++, 1, line);
  s.screen().write_at(9, 1, "DISK DRIVE LETTER and/or PATH NAME for the DRIVER DATA DISK: ");
  s.screen().write_at(12, 1, "DISK DRIVE LETTER and/or PATH NAME for the GRAPH DATA DISK: ");
}

void erase_question(Session& s) { s.screen().write_at(question_row, 1, std::string(30, ' ')); }

}  // namespace

void configure_data_location(Session& s) {
  s.config() = read_configuration(s.platform(), true);
  std::string driver = s.config().driver_data_location;
  std::string graph = s.config().graph_data_location;
  draw(s);
  // Each row is cleared first, so a text dropped with cursor up leaves nothing behind.
  const EntryField fields[] = {
      {.row = driver_row, .col = 1, .clear_width = screen_cols, .max_length = location_width, .text = &driver},
      {.row = graph_row, .col = 1, .clear_width = screen_cols, .max_length = location_width, .text = &graph},
  };
  std::size_t first = 0;
  for (;;) {
    if (enter_fields(s, fields, first) == FieldsEnd::escape) return;
    s.screen().write_at(question_row, 1, question);
    Answer a = ask_yes_no(s, question_row, static_cast<int>(question.size()) + 1, 3, true, 4);
    if (a == Answer::escape) return;
    if (a == Answer::yes) {
      Configuration c = s.config();
      c.driver_data_location = driver;
      c.graph_data_location = graph;
      write_configuration(s.platform(), c);
      s.config() = c;
      return;
    }
    erase_question(s);
    first = a == Answer::up ? 1 : 0;
  }
}

}  // namespace vela::other_activities
