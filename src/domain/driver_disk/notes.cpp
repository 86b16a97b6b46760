// VELA-DA1: the four note descriptions, 12 bytes each, in the program directory.
#include "domain/driver_disk.h"

namespace vela::driver_disk {

// Every note is cut or padded to its width, so four notes make 48 bytes and each keeps its fixed
// place.
std::string encode_note_descriptions(const NoteDescriptions& notes) {
  std::string out;
  for (const std::string& note : notes) out += fill(note, note_width);
  return out;
}

NoteDescriptions read_note_descriptions(FileSystem& fs) {
  fs.require_file(notes_file);
  RecordFile file(fs, notes_file, notes_record_length);
  std::string record = file.read(1);
  NoteDescriptions notes;
  // Note i starts at i times the width, so note 2 starts at byte 24. The padding added on writing
  // is trimmed again.
  for (int i = 0; i < note_count; ++i)
    notes[static_cast<std::size_t>(i)] =
        trim_right(std::string_view(record).substr(static_cast<std::size_t>(i * note_width), note_width));
  return notes;
}

void write_note_descriptions(FileSystem& fs, const NoteDescriptions& notes) {
  rewrite_record(fs, notes_file, notes_record_length, 1, encode_note_descriptions(notes));
}

}  // namespace vela::driver_disk
