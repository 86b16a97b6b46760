#pragma once
// The three screens of the other activities menu. Each returns to the menu.
#include <string_view>

#include "console/session.h"

namespace vela::other_activities {

inline constexpr std::string_view menu_escape_text = "Other Activities Menu";

// Clears the screen and draws the frame and help lines of an entry screen
// that allows going back with cursor up.
void draw_entry_screen(Session& s, std::string_view area_name);

void show_new_information(Session& s);
void configure_data_location(Session& s);
void configure_screen_color(Session& s);

}  // namespace vela::other_activities
