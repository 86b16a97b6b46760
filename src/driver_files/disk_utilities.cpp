#include "driver_files/disk_utilities.h"

#include <vector>

#include "driver_files/screen_parts.h"
#include "driver_files/working_state.h"
#include "shared/data_disk_screens.h"
#include "shared/field_sequence.h"
#include "shared/line_editor.h"
#include "shared/screen_frame.h"

namespace vela::driver_files {

namespace {

constexpr CenteredLine warning_lines[] = {
    {4, "Making a new Data Disk will destroy all Data on the present File"},
    {6, "Disk (or hard Disk) and will destroy ANY and ALL MODEL DATA."},
    {8, "THIS WILL RENDER THE FILE DISK UN-USABLE."},
    {10, "Use this routine ONLY when making a new File Diskette or a new"},
    {12, "(or additional) Driver File directory on your hard disk."},
    {14, "Do you wish to continue and make a New File Disk? (Y/N) "},
};

constexpr CenteredLine insert_lines[] = {
    {6, "Insert a blank, formatted diskette in your Driver Data Disk Drive."},
    {8, "If using a Hard Disk, make certain the path/drive has been set"},
    {10, "using the Configure Routine. (access from MAIN MENU)"},
    {12, "Press ENTER to make directory."},
};

// The box of the note descriptions: rows 5 to 12, columns 15 to 66, the
// divider at column 47.
void draw_notes_box(Session& s, const driver_disk::NoteDescriptions& notes) {
  constexpr int divider = 47;
  draw_box(s, 5, 12, 15, 66, BoxLines::double_line, divider);
  Screen& screen = s.screen();
  screen.write_at(6, 41, std::string(" NOTE ") + glyph::vertical + " DESCRIPTION");
  std::string joint(52, glyph::double_horizontal);
  joint.front() = glyph::double_branch_right;
  joint.back() = glyph::double_branch_left;
  joint[divider - 15] = glyph::double_cross;
  screen.write_at(7, 15, joint);
  for (int k = 1; k <= driver_disk::note_count; ++k) {
    screen.write_at(7 + k, 19, "Description of NOTE number " + std::to_string(k));
    screen.write_at(7 + k, 48, notes[static_cast<std::size_t>(k - 1)]);
  }
}

// The descriptions typed one after the other; nothing on Escape.
std::optional<driver_disk::NoteDescriptions> ask_descriptions(Session& s,
                                                              const driver_disk::NoteDescriptions& shown) {
  draw_help_line(s, HelpLine::previous_long);
  draw_help_line(s, HelpLine::erase_b);
  draw_help_line(s, HelpLine::correct_b);
  driver_disk::NoteDescriptions notes = shown;
  std::vector<EntryField> fields;
  for (int k = 0; k < driver_disk::note_count; ++k)
    fields.push_back({.row = 8 + k, .col = 48, .clear_width = driver_disk::note_width,
                      .max_length = driver_disk::note_width, .text = &notes[static_cast<std::size_t>(k)]});
  if (enter_fields(s, fields) == FieldsEnd::escape) return std::nullopt;
  return notes;
}

}  // namespace

void make_data_disk(Session& s) {
  draw_menu_screen(s, "Make a Driver Data Disk");
  if (!confirm_new_data_disk(s, {warning_lines, 70, insert_lines})) return;
  write_centered(s, 14, "INITIALIZING BRAND NAME DIRECTORY FOR 100 BRANDS");
  data_disk(s).initialise_directory();
  write_centered(s, 16, "Directory successfully initialized.");
  to_continue(s, 21);
}

void specify_note_descriptions(Session& s, driver_disk::NoteDescriptions& notes) {
  draw_menu_screen(s, "Specify Note Descriptions");
  draw_notes_box(s, notes);
  s.screen().write_at(21, 1, "Do you wish to change any descriptions? (Y/N)");
  if (ask_yes_no(s, 21, 47, 1, false) != Answer::yes) return;
  std::optional<driver_disk::NoteDescriptions> typed = ask_descriptions(s, notes);
  if (!typed) return;
  notes = *typed;
  s.screen().write_at(13, 15, "Updating Disk...");
  driver_disk::write_note_descriptions(s.platform().files(), notes);
}

void read_free_space(Session& s) {
  show_free_space(s, {menu_escape_text, "If using floppy disks for DRIVER data storage,",
                      "DRIVER DATA DISK DRIVE before continuing.", [&] {
                        data_disk(s).require_directory();
                        return location_free_bytes(s.platform().files(), s.config().driver_data_location);
                      }});
}

}  // namespace vela::driver_files
