#pragma once
// Small pieces the screens of VELA-6 share.
#include <string>
#include <string_view>

#include "console/screen_parts.h"
#include "console/session.h"

namespace vela::driver_files {

// Clears the screen and draws the list frame with the program's escape text.
void draw_list_screen(Session& s, std::string_view area);
// The same with the menu frame.
void draw_menu_screen(Session& s, std::string_view area);

// The to-continue help line at (row, 1), then the wait; true for Escape.
bool to_continue(Session& s, int row);
// Text at (row, col) in blinking colours.
void write_blinking(Session& s, int row, int col, std::string_view text);
// A message centred on row 10, the to-continue line on row 23 and the wait
// ("NO BRANDS IN DIRECTORY", "NO MODELS IN THE BRAND").
void show_empty_message(Session& s, std::string_view text);

inline constexpr std::string_view no_brands_text = "NO BRANDS IN DIRECTORY";
inline constexpr std::string_view no_models_text = "NO MODELS IN THE BRAND";
// Another copy of the program removed the brand or the model meanwhile.
inline constexpr std::string_view brand_gone_text = "Brand no longer in Directory";
inline constexpr std::string_view model_gone_text = "Model no longer in Brand";

// Whether a typed brand name or model number holds what the search list
// cannot hold (a double quote): then the bell rings and `again` is the text
// to edit again.
bool refuse_unlistable(Session& s, const std::string& typed, std::string& again);

}  // namespace vela::driver_files
