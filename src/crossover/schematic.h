#pragma once
// The left panel of every calculator screen: a text schematic of the network
// drawn with code-page-437 line characters, and the separators that divide
// the screen into schematic, labels and values.
#include <span>
#include <string>
#include <string_view>

#include "shared/screen_frame.h"
#include "shared/screen_parts.h"

namespace vela {
class Session;
}

namespace vela::crossover {

// The line characters of the schematics are the frame's.
namespace line = glyph;

// The fixed 32-character rows, printed at column 1.
namespace row_text {
inline constexpr std::string_view filter_ends = "IN                           OUT";
inline constexpr std::string_view driver_ends = "IN                        DRIVER";
inline constexpr std::string_view high_pass = "       HIGH PASS SECTION        ";
inline constexpr std::string_view low_pass = "        LOW PASS SECTION        ";
inline constexpr std::string_view correction = "      IMPEDANCE CORRECTION      ";
inline constexpr std::string_view attenuator = "        FIXED ATTENUATOR        ";
}  // namespace row_text

// "(+)", 26 line characters, "(+)"; and the same with "(-)".
const std::string& positive_rail();
const std::string& negative_rail();

// One section of a schematic: its banner, its two rails and the row with the
// names of its ends between them.
struct SectionRows {
  int banner_row;
  std::string_view banner;
  int positive_row;
  int ends_row;
  std::string_view ends;
  int negative_row;
};

// A shunt element or a separator: a branch down, vertical lines, a branch up.
struct Stroke {
  int row;
  int col;
  int height;
};

struct Schematic {
  std::span<const SectionRows> sections;
  std::span<const Stroke> strokes;
  std::span<const Label> labels;
};

// The two sections of every filter network, and the one of the correction
// and attenuator screens.
extern const SectionRows filter_sections[2];
extern const SectionRows correction_section[1];
extern const SectionRows attenuator_section[1];

void draw_stroke(Session& s, const Stroke& stroke);
// Separators, then banners, positive rails, end rows, negative rails, shunt
// strokes and component labels, each over what came before it.
void draw_panel(Session& s, const Schematic& schematic);

// A calculator screen up to its middle-panel labels: cleared, framed, with
// the previous-entry, erase and correct help lines and the schematic panel.
void draw_calculator_screen(Session& s, std::string_view title, std::string_view escape_text,
                            const Schematic& schematic);

}  // namespace vela::crossover
