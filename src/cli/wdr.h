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
// Keys are matched without regard to case; other keys are ignored. Like the
// model form, a missing Ref Eff is calculated from Fs, Vas and Qes and a
// missing EBP from Fs and Qes.
#include <string>
#include <string_view>
#include <vector>

#include "cli/driver_csv.h"

namespace vela::cli {

struct WdrReading {
  ImportedModel model;
  std::string error;  // empty when the file gave a model
  int error_line = 0; // 0 when the error is about the whole file
  std::vector<std::string> notes;  // things changed on the way (a comment cut)
};

WdrReading read_wdr(std::string_view text);

}  // namespace vela::cli
