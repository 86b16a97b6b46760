#pragma once
// Driver files of the ".wdr" kind that other box design programs exchange:
// INI-style text, a "[Driver]" section of Key=Value lines, numbers with a
// decimal point in SI units (metres, square metres, cubic metres, henries,
// efficiency as a fraction), 0 or an empty value for a value not given.
//
// The keys read, and what they become in the model record:
//   Brand, Model, Comment      brand, model number, comments
//   Fs, Qts, Qes, Qms, Re, Pe  as they are (Hz, -, -, -, ohms, watts)
//   Vas, Vd   (m^3)            litres (x 1000), cubic centimetres (x 10^6)
//   Sd        (m^2)            square metres
//   Xmax      (m)              millimetres (x 1000)
//   Le        (H)              millihenries (x 1000)
//   no        (fraction)       Ref Eff in percent (x 100); without it, SPL
//                              (dB, 1 W / 1 m) through the form's dB rule
//   EBP       (Hz)             EBP
//   Note1 ... Note4            the note fields as they are
//   a key a note's description names ("Diam (in)" names Dd, "Mms (g)"
//                              Mms): that note, in the description's unit
// Keys are matched without regard to case. Other keys with a value are not
// kept, and are listed as such. Like the model form, a missing Ref Eff is
// calculated from Fs, Vas and Qes and a missing EBP from Fs and Qes. A file
// holds one driver: a second [Driver] section is refused.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/driver_csv.h"
#include "domain/driver_disk.h"

namespace vela::cli {

// The .wdr values the note fields take, by their descriptions: a
// description names a value by its name before the unit in brackets ("Diam"
// or "Dd" for Dd, "Mms", "BL", "Cms", "Rms", "Znom", or any other key) and
// gives the unit it is kept in ("in", "mm", "g", "T m", ...; none: SI).
class WdrNotes {
 public:
  struct Note {
    std::string key;      // empty: the description names no value
    double from_si = 1;   // the file's value x from_si = the note's value
    std::string problem;  // why the named value cannot be kept there
  };
  WdrNotes() = default;  // no descriptions: the notes take Note1 ... Note4 only
  explicit WdrNotes(const driver_disk::NoteDescriptions& descriptions);
  const std::array<Note, driver_disk::note_count>& notes() const { return notes_; }
  // The note (0 to 3) that takes the value of a key, or -1.
  int note_of(std::string_view key) const;

 private:
  std::array<Note, driver_disk::note_count> notes_;
};

struct WdrOptions {
  const WdrNotes* notes = nullptr;  // none: the notes take Note1 ... Note4 only
  std::string_view brand;      // for a file without Brand
  std::string_view file_stem;  // the model of a file without Model
};

struct WdrReading {
  ImportedModel model;        // its notes say what was changed on the way
  std::string error;          // empty when the file gave a model
  int error_line = 0;         // 0 when the error is about the whole file
  std::vector<std::string> not_kept;  // keys whose values the disk has no place for
};

WdrReading read_wdr(std::string_view text, const WdrOptions& options = {});

// The .wdr file of one model, as read_wdr reads it back to the same record
// (a missing Ref Eff or EBP is then calculated, as for any such file): text
// in UTF-8, lines ended by CR LF, each value in the shortest form that reads
// back as the stored one.
std::string wdr_text(std::string_view stored_brand, const driver_disk::ModelRecord& record, const WdrNotes& notes);

}  // namespace vela::cli
