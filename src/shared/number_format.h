#pragma once
// Numbers as the system writes and reads them.
#include <string>
#include <string_view>

namespace vela {

// The system's number form: a blank (or a minus sign), at most 7 significant
// digits of the single-precision value, no trailing zeros, no trailing point,
// no zero before the point of a value between -1 and 1 (" .5"). Values of
// 10^7 or more, or below 10^-4, are written with an exponent, as " 1.5E+07".
std::string number_text(double value);
// A number printed as an item: its number text followed by one blank.
std::string printed_number(double value);
// The initial text of a field that edits a stored number: empty for 0.
std::string initial_text(double stored);

// The numeric value of a text: leading blanks skipped, an optional sign,
// digits with an optional point and exponent, read up to the first character
// that does not fit; 0 when the text does not start with a number.
double numeric_value(std::string_view text);
// A value as a single, rounded to the nearest one: a value that rounds beyond
// the largest single becomes an infinity of its sign (a conversion the
// language leaves undefined otherwise), so that ranges refuse it; one that
// rounds to the largest single is that single.
float to_single(double value);
// The numeric value of a text, as a single.
inline float single_value(std::string_view text) { return to_single(numeric_value(text)); }

// floor(x * 10^n + 0.5) / 10^n
double round_places(double x, int places);
// The same rounding with every step in single precision, for values the
// system defines as singles: a decimal half such as 19.05 or 13.75 then
// rounds up, as it does on paper.
float round_places_single(float x, int places);

}  // namespace vela
