#include "stats/core/numeric.hpp"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace stats {

bool NumbersEqual(double a, double b) { return std::fabs(a - b) <= kTolerance; }

bool NumberGreater(double a, double b) { return a - b > kTolerance; }

double RoundHalfAwayFromZero(double value, int digits) {
  // The summary rows round a few hundred values a build to 0 to 2 digits:
  // the powers of ten they use are exact doubles, the same std::pow gives.
  static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
  const double scale = digits >= 0 && digits < static_cast<int>(std::size(kPowers))
                           ? kPowers[static_cast<std::size_t>(digits)]
                           : std::pow(10.0, digits);
  const double magnitude = std::fabs(value) * scale + 1e-12;
  // Below 2^52 a whole number by truncation, as std::floor gives it for a
  // magnitude, without the library call; above, every double is whole.
  double whole = magnitude < 4503599627370496.0 ? static_cast<double>(static_cast<long long>(magnitude))
                                                : std::floor(magnitude);
  if (magnitude - whole >= 0.5) whole += 1.0;
  const double rounded = whole / scale;
  return value < 0 ? -rounded : rounded;
}

}  // namespace stats
