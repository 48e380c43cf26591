/*
 * Pins the rounding and tolerance rules at their edges: exact halves, halves that floating-point
 * arithmetic left just below, and magnitudes around 2^52, where the rounding changes from integer
 * truncation to std::floor. Small values are checked against literal results, large ones against a
 * plain std::floor version inside the test.
 */
#include "stats/core/numeric.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stats {
namespace {

TEST(RoundHalfAwayFromZero, HalvesGoAwayFromZero) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  const Case cases[] = {
      {12.5, 0, 13},   {12.4, 0, 12},  {-2.5, 0, -3},  {-2.4, 0, -2},  {0.5, 0, 1},     {0.0, 0, 0},
      {2.5, 1, 2.5},   {0.25, 1, 0.3}, {12.55, 1, 12.6}, {3.0, 1, 3},  {2.0, 2, 2},     {37.5, 0, 38},
      {125.0 / 1000 * 100, 0, 13},  // a proportion of 12.5
      {0.3 * 60, 0, 18},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
  }
}

TEST(RoundHalfAwayFromZero, TheNudgeRepairsHalvesThatDivisionLeftJustBelow) {
  // 285 / 1000 * 100 comes out as 28.499999999999996.
  const double proportion = 285.0 / 1000 * 100;
  // Makes sure the input really lies below the half; otherwise the next check would pass even
  // without the nudge.
  ASSERT_LT(proportion, 28.5);
  EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(proportion, 0), 29);
  // 1.005 is stored as 1.00499999999999989...
  EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(1.005, 2), 1.01);
  // The sign is put back after the magnitude is rounded, so the result mirrors the positive case.
  EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(-1.005, 2), -1.01);
}

TEST(RoundHalfAwayFromZero, AgreesWithRoundingByFloorAtEveryMagnitude) {
  // The plain way: the magnitude's whole part by std::floor.
  const auto by_floor = [](double value, int digits) {
    const double scale = std::pow(10.0, digits);
    const double magnitude = std::fabs(value) * scale + 1e-12;
    double whole = std::floor(magnitude);
    if (magnitude - whole >= 0.5) whole += 1.0;
    return value < 0 ? -(whole / scale) : whole / scale;
  };
  // 9.3e18 is above the largest long long, so it must take the std::floor branch: converting it to
  // an integer would be undefined.
  const double values[] = {0.0, 0.4999999, 2.5, -7.25, 123456.785, 1e15 + 0.5, 4503599627370495.5, 4503599627370496.0,
                           -4503599627370497.0, 9.3e18, 1e300, std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (const double value : values) {
    for (int digits = 0; digits <= 2; ++digits) {
      EXPECT_EQ(RoundHalfAwayFromZero(value, digits), by_floor(value, digits)) << value << " to " << digits;
    }
  }
  // NaN equals nothing, itself included, so it cannot be a row of the loop above.
  EXPECT_TRUE(std::isnan(RoundHalfAwayFromZero(std::numeric_limits<double>::quiet_NaN(), 1)));
}

TEST(Tolerance, LikelihoodRowsTurnRedAboveTwo) {
  // (X + 1) × C / T rounded to 2 digits, red when it exceeds 2 by more
  // than the tolerance: X = 3 with C / T = 0.5 is exactly 2, X = 4 is 2.5.
  EXPECT_FALSE(NumberGreater(RoundHalfAwayFromZero((3 + 1) * 0.5, 2) - 2, 0));
  EXPECT_TRUE(NumberGreater(RoundHalfAwayFromZero((4 + 1) * 0.5, 2) - 2, 0));
  EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero((0 + 1) * 0.5, 1), 0.5);

  // The differences 5e-8 and 2e-7 lie on either side of the tolerance of 1e-7.
  EXPECT_TRUE(NumbersEqual(1.0, 1.0 + 5e-8));
  EXPECT_TRUE(NumbersEqual(0.1 + 0.2, 0.3));
  EXPECT_FALSE(NumbersEqual(1.0, 1.0 + 2e-7));
  EXPECT_TRUE(NumberGreater(2.0000002, 2.0));
  EXPECT_FALSE(NumberGreater(2.00000005, 2.0));
}

}  // namespace
}  // namespace stats
