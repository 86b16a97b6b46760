#include "console/data_disk_screens.h"

#include <cctype>
#include <string>

#include "console/line_editor.h"
#include "console/screen_frame.h"
#include "console/session.h"
#include "platform/dos_names.h"
#include "platform/error.h"

namespace vela {

bool confirm_new_data_disk(Session& s, const NewDiskQuestions& q) {
  write_centered_lines(s, q.warning);
  if (ask_yes_no(s, q.warning.back().row, q.answer_column, 1, false) != Answer::yes) return false;
  for (const CenteredLine& l : q.warning) blank(s, l.row, 1, 79);
  write_centered_lines(s, q.insert);
  return !wait_enter_escape(s);
}

int drive_number(std::string_view location) {
  if (location.size() < 2 || location[1] != ':') return 0;
  unsigned char letter = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(location[0])));
  if (letter < 'A' || letter > 'Z') return 0;
  return letter - 'A' + 1;
}

std::uintmax_t location_free_bytes(const FileSystem& files, std::string_view location) {
  const int drive = drive_number(location);
  const std::string drive_prefix =
      drive == 0 ? std::string() : std::string(1, static_cast<char>('A' + drive - 1)) + ":";
  for (std::string_view place : {dos::folder_part(location), std::string_view(drive_prefix)}) {
    try {
      return files.free_space(place);
    } catch (const Error&) {
    }
  }
  return 0;
}

void show_free_space(Session& s, const FreeSpaceScreen& f) {
  constexpr int figure_row = 13, figure_column = 47, figure_width = 12;
  draw_screen(s, FrameVariant::menu, "Read Free Disk Space", f.escape_text);
  draw_help_line(s, HelpLine::continue_key);
  Screen& screen = s.screen();
  screen.write_at(6, 17, f.storage_line);
  screen.write_at(7, 23, "insert your floppy data disk in the");
  screen.write_at(8, 20, f.drive_line);
  draw_box(s, 11, 15, 14, 65, BoxLines::double_line, 46);
  screen.write_at(13, 15, "        Free Disk Space (bytes)");
  if (wait_enter_escape(s)) return;
  const std::uintmax_t bytes = f.free_bytes();
  // Every digit of the count, so real disk sizes never take the exponent form.
  blank(s, figure_row, figure_column, figure_width);
  screen.write_at(figure_row, figure_column, " " + std::to_string(bytes) + " ");
  wait_enter_escape(s);
  blank(s, figure_row, figure_column, figure_width);
}

}  // namespace vela
