#pragma once
// Numeric rules that every statistics table shares: how summary figures
// are rounded and how real numbers are compared.

namespace stats {

// Real numbers that differ by no more than this count as equal.
inline constexpr double kTolerance = 1e-7;

// |a - b| <= kTolerance.
bool NumbersEqual(double a, double b);

// a - b > kTolerance: a is larger by more than the tolerance.
bool NumberGreater(double a, double b);

// Rounds to `digits` decimals, halves away from zero. The magnitude is
// scaled by 10^digits and nudged up by 1e-12 before the fraction is
// looked at, so a quotient such as 28.5 that the division left at
// 28.499999999999996 still rounds up: 12.5 -> 13, -2.5 -> -3, 0.25 (1 digit) -> 0.3.
double RoundHalfAwayFromZero(double value, int digits);

}  // namespace stats
