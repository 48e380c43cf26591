#include "stats/core/numeric.hpp"

#include <cmath>

namespace stats {

bool NumbersEqual(double a, double b) { return std::fabs(a - b) <= kTolerance; }

bool NumberGreater(double a, double b) { return a - b > kTolerance; }

double RoundHalfAwayFromZero(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  const double magnitude = std::fabs(value) * scale + 1e-12;
  double whole = std::floor(magnitude);
  if (magnitude - whole >= 0.5) whole += 1.0;
  const double rounded = whole / scale;
  return value < 0 ? -rounded : rounded;
}

}  // namespace stats
