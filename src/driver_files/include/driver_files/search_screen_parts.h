#pragma once
// Screen pieces of the two search entry screens.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/session.h"
#include "driver_files/search_run.h"

namespace vela::driver_files {

// Column of the entry box's divider and of its value cell.
inline constexpr int entry_box_divider = 46;
inline constexpr int entry_value_column = 47;

struct BoxLabel {
  int row;
  std::string_view text;
};

// The double-line entry box of columns 14 to 65 with its single divider at
// column 46, the title over its top border and the labels right-aligned to
// end at column 45.
void draw_entry_box(Session& s, int top, int bottom, std::string_view title,
                    const std::vector<BoxLabel>& labels);

// A menu-frame screen whose entries allow going back: the previous-entry
// line, erase and correct.
void draw_entry_screen(Session& s, std::string_view area_name, std::string_view escape_text);

// "S" or "s" is the screen, "P" or "p" the printer.
std::optional<Output> output_of(const std::string& answer);

}  // namespace vela::driver_files
