/*
 * Gives ordinary and extended keys one shared range of int codes, so a single value compared with
 * these constants identifies the key, and 0 stays free to mean that none came.
 */
#pragma once
// PC key codes: the character code of an ordinary key, 255 plus the scan code
// of an extended key.

namespace vela::key {

inline constexpr int none = 0;
inline constexpr int bell_char = 7;
inline constexpr int backspace = 8;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int space = 32;

// Scan codes from 1 up land at 256 or above, clear of every one-byte character code: F1, scan code
// 59, becomes 314.
inline constexpr int extended(int scan_code) { return 255 + scan_code; }

inline constexpr int f1 = extended(59);
inline constexpr int f2 = extended(60);
inline constexpr int f3 = extended(61);
inline constexpr int f4 = extended(62);
inline constexpr int f5 = extended(63);
inline constexpr int f6 = extended(64);
inline constexpr int f7 = extended(65);
inline constexpr int f8 = extended(66);
inline constexpr int f9 = extended(67);
inline constexpr int f10 = extended(68);
inline constexpr int home = extended(71);
inline constexpr int up = extended(72);
inline constexpr int page_up = extended(73);
inline constexpr int left = extended(75);
inline constexpr int right = extended(77);
inline constexpr int end = extended(79);
inline constexpr int down = extended(80);
inline constexpr int page_down = extended(81);
inline constexpr int insert = extended(82);
inline constexpr int del = extended(83);

// Takes 127 as well as 32 to 126; control codes such as enter (13), characters from 128 up and
// extended keys such as up (327) are refused.
inline constexpr bool is_printable(int k) { return k >= 32 && k <= 127; }

}  // namespace vela::key
