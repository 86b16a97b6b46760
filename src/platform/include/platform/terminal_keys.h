#pragma once
// Turning what the terminal library reads into PC key codes.

namespace vela::terminal_keys {

// The PC key code of a key the terminal library decoded (`is_function_key`
// true: a KEY_* value) or of a character; 0 for a key the suite does not use.
int pc_key_code(int value, bool is_function_key);

}  // namespace vela::terminal_keys
