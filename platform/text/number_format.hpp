#pragma once
// The program's one way of turning a real number into text, and text typed
// into a box back into a number. Into text: the shortest
// general form with at most `significant` significant digits (trailing
// zeros dropped, no exponent for everyday magnitudes), identical in every
// build. The C library's %g is never used: its output differs between
// Windows and Linux.

#include <string>
#include <string_view>

namespace text {

// 0.5 -> "0.5", 2.0 -> "2", 1.0/3 -> "0.3333333333333" (13 digits),
// -0.0 -> "0". Exponent form ("1.5e-07", "1e+15") only where %g would
// use it: below 1e-4 or at 10^significant and above. NaN -> "nan",
// infinities -> "inf" / "-inf".
std::string FormatNumber(double value, int significant = 13);

// The value of a text as the program's boxes read a number: full-width
// forms of ASCII characters read as ASCII, leading blanks and tabs skipped,
// the leading decimal number (sign, digits, fraction, exponent) read and
// the rest ignored; a text that does not start with a number gives 0.
// Hexadecimal, "inf" and "nan" are no numbers here.
double ReadNumber(std::string_view text);

}  // namespace text
