#pragma once
// The program's one way of turning a real number into text: the shortest
// general form with at most `significant` significant digits (trailing
// zeros dropped, no exponent for everyday magnitudes), identical in every
// build. The C library's %g is never used: its output differs between
// Windows and Linux.

#include <string>

namespace text {

// 0.5 -> "0.5", 2.0 -> "2", 1.0/3 -> "0.3333333333333" (13 digits),
// -0.0 -> "0". Exponent form ("1.5e-07", "1e+15") only where %g would
// use it: below 1e-4 or at 10^significant and above. NaN -> "nan",
// infinities -> "inf" / "-inf".
std::string FormatNumber(double value, int significant = 13);

}  // namespace text
