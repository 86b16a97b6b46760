#pragma once
// The start of every program and the hand-over to the next one.
#include <string_view>

namespace vela {

class Session;

// Where every program but the start-up and the main menu goes back to.
inline constexpr std::string_view main_menu_program = "VELA-2";

inline constexpr std::string_view loading_text = "Loading...                  ";  // 28 characters

// Text mode with the hardware cursor hidden. Function keys already arrive as
// key codes and the keyboard cannot break a program, so nothing else is
// needed here.
void start_text_mode(Session& s);

// The blinking "Loading..." over the area name, then the named program in
// place of this one. Fails with 53 when the program is not there.
[[noreturn]] void hand_over(Session& s, std::string_view program,
                            std::string_view loading = loading_text);

// The end of the system: the screen cleared in the neutral colours, and the
// terminal given back to the shell so.
[[noreturn]] void return_to_dos(Session& s);

}  // namespace vela
