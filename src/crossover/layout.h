#pragma once
// The look of this program's screens: where the calculator screens put their
// labels and values, the escape texts, the menus.
#include <span>
#include <string_view>

#include "shared/menu.h"

namespace vela::crossover {

inline constexpr int value_column = 67;   // every value and answer field
inline constexpr int value_width = 14;    // a field is cleared with this many blanks
inline constexpr int number_length = 10;  // the longest number that can be typed
inline constexpr int label_end_column = 65;

// This program's area names are at most 27 characters, so one blank less
// than elsewhere covers them.
inline constexpr std::string_view loading = "Loading...                 ";

inline constexpr std::string_view filter_menu_escape = "Filter Network Design Menu";
inline constexpr std::string_view impedance_menu_escape = "Impedance Correction Menu";
inline constexpr std::string_view utilities_menu_escape = "Crossover Utilities Menu";
inline constexpr std::string_view crossover_menu_escape = "Crossover Design Menu";

// Every menu of this program has the erase and correct lines in wording A.
constexpr Menu program_menu(std::string_view title, std::string_view escape_text,
                            std::span<const MenuEntry> entries) {
  return {title, escape_text, HelpLine::erase_a, HelpLine::correct_a, entries};
}

}  // namespace vela::crossover
