/*
 * Checks the shape and ratio functions against tables of expected texts, where each row holds the
 * answers of one number, or of one number and pair kind, side by side. Separate tests cover what
 * those rows leave out: texts that are not three characters long, for which some ratios read other
 * digits than the shapes, remainders of negative values, and invalid pair kinds.
 */
#include "stats/core/shapes.hpp"

#include <gtest/gtest.h>

#include "stats/core/test_support.hpp"

namespace stats {
namespace {

using test_support::G;

// Rows are filled by position and every field is a view, so two swapped columns still compile and
// show up only as failed comparisons.
struct ShapeCase {
  std::string_view number;
  std::string_view big_small, big_small_ratio, odd_even, odd_even_ratio, prime, prime_ratio;
  std::string_view mod3, mod3_ratio, three_size, three_size_ratio;
};

TEST(WholeNumberShapes, ShapesAndRatios) {
  // The rows hold digits on both sides of several class bounds: 4 is small and 5 big of two sizes,
  // 2 is small and 3 middle of three. In "826" the remainders are 2, 2, 0, so the ratio 0:1:2
  // reads "1:0:2".
  const ShapeCase cases[] = {
      {"193", "小大小", "1:2", "奇奇奇", "3:0", "质合质", "2:1", "100", "2:1:0", "小大中", "1:1:1"},
      {"158", "小大大", "2:1", "奇奇偶", "2:1", "质质合", "2:1", "122", "0:1:2", "小中大", "1:1:1"},
      {"000", "小小小", "0:3", "偶偶偶", "0:3", "合合合", "0:3", "000", "3:0:0", "小小小", "0:0:3"},
      {"999", "大大大", "3:0", "奇奇奇", "3:0", "合合合", "0:3", "000", "3:0:0", "大大大", "3:0:0"},
      {"826", "大小大", "2:1", "偶偶偶", "0:3", "合质合", "1:2", "220", "1:0:2", "大小中", "1:1:1"},
      {"111", "小小小", "0:3", "奇奇奇", "3:0", "质质质", "3:0", "111", "0:3:0", "小小小", "0:0:3"},
      {"555", "大大大", "3:0", "奇奇奇", "3:0", "质质质", "3:0", "222", "0:0:3", "中中中", "0:3:0"},
      {"104", "小小小", "0:3", "奇偶偶", "1:2", "质合合", "1:2", "101", "1:2:0", "小小中", "0:1:2"},
  };
  for (const ShapeCase& c : cases) {
    // Names the number in a failure message, since the expectations are the same lines for every
    // row.
    SCOPED_TRACE(std::string(c.number));
    EXPECT_EQ(G(GetBigSmallShape(c.number)), G(c.big_small));
    EXPECT_EQ(G(GetBigSmallRatio(c.number)), G(c.big_small_ratio));
    EXPECT_EQ(G(GetOddEvenShape(c.number)), G(c.odd_even));
    EXPECT_EQ(G(GetOddEvenRatio(c.number)), G(c.odd_even_ratio));
    EXPECT_EQ(G(GetPrimeCompositeShape(c.number)), G(c.prime));
    EXPECT_EQ(G(GetPrimeCompositeRatio(c.number)), G(c.prime_ratio));
    EXPECT_EQ(G(GetMod3Shape(c.number)), G(c.mod3));
    EXPECT_EQ(G(GetMod3Ratio(c.number)), G(c.mod3_ratio));
    EXPECT_EQ(G(GetBigMiddleSmallShape(c.number)), G(c.three_size));
    EXPECT_EQ(G(GetBigMiddleSmallRatio(c.number)), G(c.three_size_ratio));
  }
}

TEST(WholeNumberShapes, SomeRatiosReadTheThirdCharacterNotTheLast) {
  // "12345": the shapes read 1, 2, 5; three of the ratios read 1, 2, 3.
  EXPECT_EQ(G(GetBigSmallShape("12345")), G("小小大"));
  // 1, 2 and 3 are all below 5, so no digit counts as big, although the shape above ends in one.
  EXPECT_EQ(G(GetBigSmallRatio("12345")), G("0:3"));
  EXPECT_EQ(G(GetOddEvenRatio("12345")), G("2:1"));  // 1, 2, 5
  // 3 is already middle while 1 and 2 are small.
  EXPECT_EQ(G(GetBigMiddleSmallRatio("12345")), G("0:1:2"));
  // "12": the shape reads 1, 2, 2; the ratio reads 1, 2 and a missing 0.
  EXPECT_EQ(G(GetMod3Shape("12")), G("122"));
  // The remainders of 1, 2 and 0 are all different, one per class.
  EXPECT_EQ(G(GetMod3Ratio("12")), G("1:1:1"));
  // An empty text reads as three zeros, each with remainder 0.
  EXPECT_EQ(G(GetMod3Ratio("")), G("3:0:0"));
}

TEST(WholeNumberShapes, DigitMod3) {
  EXPECT_EQ(GetDigitMod3(8), "2");
  EXPECT_EQ(GetDigitMod3(0), "0");
  EXPECT_EQ(GetDigitMod3(13), "1");
  EXPECT_EQ(GetDigitMod3(-1), "-1");
  // -3 divides evenly, and an integer zero has no sign, so the text is "0" and not "-0".
  EXPECT_EQ(GetDigitMod3(-3), "0");
}

// There is no ratio field for the remainders and the three sizes, because those classes have only
// a shape for pairs.
struct PairCase {
  std::string_view number;
  int kind;
  std::string_view sum;
  int tail, difference;
  std::string_view odd_even, odd_even_ratio, big_small, big_small_ratio, prime, prime_ratio, mod3, three_size;
};

TEST(PairShapes, EachPairKind) {
  // "158" appears with each kind: 3 takes 1 and 5, 2 takes 1 and 8, and 1 takes 5 and 8. The sums
  // 10, 12, 13 and 18 tell the sum from its tail, and 18 is also the last entry of the sum table.
  const PairCase cases[] = {
      {"158", 3, "6", 6, 4, "奇奇", "2:0", "小大", "1:1", "质质", "2:0", "12", "小中"},
      {"158", 1, "13", 3, 3, "奇偶", "1:1", "大大", "2:0", "质合", "1:1", "22", "中大"},
      {"158", 2, "9", 9, 7, "奇偶", "1:1", "小大", "1:1", "质合", "1:1", "12", "小大"},
      {"193", 3, "10", 0, 8, "奇奇", "2:0", "小大", "1:1", "质合", "1:1", "10", "小大"},
      {"193", 2, "4", 4, 2, "奇奇", "2:0", "小小", "0:2", "质质", "2:0", "10", "小中"},
      {"193", 1, "12", 2, 6, "奇奇", "2:0", "大小", "1:1", "合质", "1:1", "00", "大中"},
      {"104", 1, "4", 4, 4, "偶偶", "0:2", "小小", "0:2", "合合", "0:2", "01", "小中"},
      {"999", 3, "18", 8, 0, "奇奇", "2:0", "大大", "2:0", "合合", "0:2", "00", "大大"},
  };
  for (const PairCase& c : cases) {
    // The kind belongs in the message too, as the same number appears in several rows.
    SCOPED_TRACE(std::string(c.number) + " kind " + std::to_string(c.kind));
    EXPECT_EQ(GetPairSum(c.number, c.kind), c.sum);
    EXPECT_EQ(GetPairSumTail(c.number, c.kind), c.tail);
    EXPECT_EQ(GetPairDifference(c.number, c.kind), c.difference);
    EXPECT_EQ(G(GetPairOddEvenShape(c.number, c.kind)), G(c.odd_even));
    EXPECT_EQ(G(GetPairOddEvenRatio(c.number, c.kind)), G(c.odd_even_ratio));
    EXPECT_EQ(G(GetPairBigSmallShape(c.number, c.kind)), G(c.big_small));
    EXPECT_EQ(G(GetPairBigSmallRatio(c.number, c.kind)), G(c.big_small_ratio));
    EXPECT_EQ(G(GetPairPrimeCompositeShape(c.number, c.kind)), G(c.prime));
    EXPECT_EQ(G(GetPairPrimeCompositeRatio(c.number, c.kind)), G(c.prime_ratio));
    EXPECT_EQ(G(GetPairMod3Shape(c.number, c.kind)), G(c.mod3));
    EXPECT_EQ(G(GetPairBigMiddleSmallShape(c.number, c.kind)), G(c.three_size));
  }
}

TEST(PairShapes, InvalidKinds) {
  // 0 and 4 lie directly outside the valid range of 1 to 3, -1 and 9 further away. The number
  // itself is valid, so the kind alone causes these answers.
  for (int kind : {0, 4, -1, 9}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(GetPairSum("193", kind), "-1");
    EXPECT_EQ(GetPairSumTail("193", kind), -1);
    EXPECT_EQ(GetPairDifference("193", kind), -1);
    // Shapes answer with an empty text where sums and ratios answer "-1", so a caller cannot use
    // one check for both.
    EXPECT_EQ(GetPairOddEvenShape("193", kind), "");
    EXPECT_EQ(GetPairBigSmallShape("193", kind), "");
    EXPECT_EQ(GetPairPrimeCompositeShape("193", kind), "");
    EXPECT_EQ(GetPairMod3Shape("193", kind), "");
    EXPECT_EQ(GetPairBigMiddleSmallShape("193", kind), "");
    EXPECT_EQ(GetPairOddEvenRatio("193", kind), "-1");
    EXPECT_EQ(GetPairBigSmallRatio("193", kind), "-1");
    EXPECT_EQ(GetPairPrimeCompositeRatio("193", kind), "-1");
  }
}

}  // namespace
}  // namespace stats
