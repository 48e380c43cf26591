/*
 * Checks the digit classifiers in two ways: tables of worked inputs with their expected labels,
 * and sweeps over AllNumbers() that compare one classifier with another or with a plain count. The
 * tests share no state and can run in any order. Each table row is one input with its expected
 * answers, and SCOPED_TRACE or the streamed number names the row that failed. Table checks mostly
 * use EXPECT, so the remaining rows still run, while most sweeps use ASSERT and stop at the first
 * mismatch.
 */
#include "stats/core/digits.hpp"

#include <gtest/gtest.h>

#include "stats/core/test_support.hpp"

namespace stats {
namespace {

using test_support::AllNumbers;
using test_support::G;

// One input text with all that is derived from its three digits. For "193" the sorted form is
// "139", so the span is 9 - 1 = 8, the dispersion 3 - 1 = 2 and the middle 3.
struct DigitCase {
  std::string_view number;
  int hundreds, tens, units;
  std::string_view sorted;
  std::string_view group_type;
  int sum, span, dispersion, middle;
};

// Short texts reuse characters: the units digit is the last character, even when that is also the
// first or second. "12" therefore counts as 1, 2, 2 and becomes a "组三", and "7" has no second
// character, so it reads 7, 0, 7 with the sum 14.
TEST(DigitReading, FirstSecondAndLastCharacterWithNonDigitsAsZero) {
  const DigitCase cases[] = {
      {"193", 1, 9, 3, "139", "组六", 13, 8, 2, 3},
      {"121", 1, 2, 1, "112", "组三", 4, 1, 0, 1},
      {"000", 0, 0, 0, "000", "豹子", 0, 0, 0, 0},
      {"505", 5, 0, 5, "055", "组三", 10, 5, 5, 5},
      {"155", 1, 5, 5, "155", "组三", 11, 4, 4, 5},
      {"115", 1, 1, 5, "115", "组三", 7, 4, 0, 1},
      {"122", 1, 2, 2, "122", "组三", 5, 1, 1, 2},
      {"312", 3, 1, 2, "123", "组六", 6, 2, 1, 2},
      // Texts that are not three digits.
      {"12", 1, 2, 2, "122", "组三", 5, 1, 1, 2},
      {"12345", 1, 2, 5, "125", "组六", 8, 4, 1, 2},
      {"", 0, 0, 0, "000", "豹子", 0, 0, 0, 0},
      {"1a3", 1, 0, 3, "013", "组六", 4, 3, 1, 1},
      {"7", 7, 0, 7, "077", "组三", 14, 7, 7, 7},
      {"百位", 0, 0, 0, "000", "豹子", 0, 0, 0, 0},
  };
  for (const DigitCase& c : cases) {
    SCOPED_TRACE(std::string(c.number));
    EXPECT_EQ(GetHundredsDigit(c.number), c.hundreds);
    EXPECT_EQ(GetTensDigit(c.number), c.tens);
    EXPECT_EQ(GetUnitsDigit(c.number), c.units);
    EXPECT_EQ(GetSortedDigits(c.number), c.sorted);
    EXPECT_EQ(G(GetGroupType(c.number)), G(c.group_type));
    EXPECT_EQ(GetDigitSum(c.number), c.sum);
    EXPECT_EQ(GetSpan(c.number), c.span);
    EXPECT_EQ(GetDispersion(c.number), c.dispersion);
    EXPECT_EQ(GetMiddleDigit(c.number), c.middle);
  }
}

TEST(DigitReading, SumTailAndMean) {
  // 7 + 8 + 9 = 24, which leaves 4.
  EXPECT_EQ(GetSumTail("789"), 4);
  EXPECT_EQ(GetSumTail("999"), 7);
  EXPECT_EQ(GetSumTail("000"), 0);
  // Means of the sums 0 to 27: 0 0 1 1 1 2 2 2 ... 9 9.
  const int means[28] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9};
  // For sums from 0 up the mean is (sum + 1) / 3 in whole numbers: 13 gives 14 / 3 = 4 and 14
  // gives 15 / 3 = 5.
  for (int sum = 0; sum <= 27; ++sum) EXPECT_EQ(GetDigitMean(sum), means[sum]) << sum;
  // Away from zero on the negative side as well.
  EXPECT_EQ(GetDigitMean(-1), 0);
  // The magnitude is rounded first and the sign put back afterwards: (2 + 1) / 3 = 1 becomes -1,
  // while -1 gives 2 / 3 = 0.
  EXPECT_EQ(GetDigitMean(-2), -1);
  EXPECT_EQ(GetDigitMean(-5), -2);
}

TEST(ValueClassifiers, LabelsOfADigitOrSum) {
  struct Case {
    int value;
    std::string_view odd_even, sum_size, prime, digit_size, three_size;
  };
  // The rows sit on both sides of each threshold: 4 and 5 for the digit size, 13 and 14 for the
  // sum size, and 2/3, 6/7 and 9/10 for the three sizes. The -1 row holds GetOddEven to testing
  // the remainder against 0, because -1 % 2 is -1 in C++ and a test for 1 would call it even.
  const Case cases[] = {
      {0, "偶", "小", "合", "小", "小"},   {1, "奇", "小", "质", "小", "小"},
      {2, "偶", "小", "质", "小", "小"},   {3, "奇", "小", "质", "小", "中"},
      {4, "偶", "小", "合", "小", "中"},   {5, "奇", "小", "质", "大", "中"},
      {6, "偶", "小", "合", "大", "中"},   {7, "奇", "小", "质", "大", "大"},
      {9, "奇", "小", "合", "大", "大"},   {10, "偶", "小", "合", "大", "错"},
      {13, "奇", "小", "质", "大", "错"},  {14, "偶", "大", "合", "大", "错"},
      {23, "奇", "大", "质", "大", "错"},  {25, "奇", "大", "合", "大", "错"},
      {27, "奇", "大", "合", "大", "错"},  {-1, "奇", "小", "合", "小", "错"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(G(GetOddEven(c.value)), G(c.odd_even));
    EXPECT_EQ(G(GetSumBigSmall(c.value)), G(c.sum_size));
    EXPECT_EQ(G(GetPrimeComposite(c.value)), G(c.prime));
    EXPECT_EQ(G(GetDigitBigSmall(c.value)), G(c.digit_size));
    EXPECT_EQ(G(GetDigitBigMiddleSmall(c.value)), G(c.three_size));
  }
}

TEST(ConsecutiveClass, ZeroFollowsNine) {
  // Position plays no part, since the class is taken from the sorted digits. "904" sorts to 0, 4,
  // 9, where only 0 and 9 are neighbours (gap 9), so it is "连号". "000" has only gaps of 0, which
  // are not adjacent.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"123", "三连"}, {"321", "三连"}, {"901", "三连"}, {"089", "三连"}, {"019", "三连"}, {"890", "三连"},
      {"112", "连号"}, {"099", "连号"}, {"009", "连号"}, {"904", "连号"}, {"121", "连号"}, {"000", "无连"},
      {"135", "无连"}, {"555", "无连"}, {"193", "无连"},
  };
  for (const auto& [number, label] : cases) EXPECT_EQ(G(GetConsecutiveClass(number)), G(label)) << number;
}

TEST(RepeatClass, SharedDigitsCountedAsOftenAsInBoth) {
  // "112" and "221" share one 1 and one 2, the smaller count of each digit, so they are "二重".
  // "111" and "122" share a single 1, however often it occurs in the first.
  const std::array<std::array<std::string_view, 3>, 8> cases = {{
      {"777", "172", "一重"},
      {"112", "221", "二重"},
      {"111", "122", "一重"},
      {"112", "113", "二重"},
      {"321", "123", "二重"},  // three shared digits have no label of their own
      {"123", "456", "无重"},
      {"555", "555", "二重"},
      {"139", "193", "二重"},
  }};
  for (const auto& c : cases) {
    EXPECT_EQ(G(GetRepeatClass(c[0], c[1])), G(c[2])) << c[0] << " " << c[1];
    EXPECT_EQ(G(GetRepeatClass(c[1], c[0])), G(c[2])) << "order does not matter";
  }
  // The marker has to be caught before any digit is read. As a number "a" would read as 0, 0, 0
  // and would share digits with every number that contains a 0.
  for (const std::string& n : AllNumbers()) ASSERT_EQ(G(GetRepeatClass("a", n)), G("无重")) << n;
  // Every pair of numbers against counting the shared digits one by one.
  for (const std::string& p : AllNumbers()) {
    // This guards the packed arithmetic in GetRepeatClass, which handles all ten digit counts in
    // one subtraction. A borrow from one nibble into the next would show only for certain digit
    // combinations, which a short table could miss.
    for (const std::string& n : AllNumbers()) {
      const int shared = test_support::SharedDigitCount(p, n);
      const std::string_view expected = shared == 0 ? "无重" : shared == 1 ? "一重" : "二重";
      ASSERT_EQ(G(GetRepeatClass(p, n)), G(expected)) << p << " " << n;
    }
  }
}

TEST(GroupThreeParts, ByKey) {
  struct Case {
    // The fields f, d, w and s hold the expected answer for the key of the same letter.
    std::string_view number, f, d, w, s, larger;
  };
  // "0" can be a real digit or the answer for no "组三": for "505" key "d" gives the single digit 0,
  // for "000" and "123" it means there is no such part.
  const Case cases[] = {
      {"121", "1", "2", "十位", "百个", "单号大"}, {"112", "1", "2", "个位", "百十", "单号大"},
      {"211", "1", "2", "百位", "十个", "单号大"}, {"221", "2", "1", "个位", "百十", "复号大"},
      {"505", "5", "0", "十位", "百个", "复号大"}, {"000", "0", "0", "0", "0", ""},
      {"123", "0", "0", "0", "0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number));
    EXPECT_EQ(G(GetGroupThreePart(c.number, "f")), G(c.f));
    EXPECT_EQ(G(GetGroupThreePart(c.number, "d")), G(c.d));
    EXPECT_EQ(G(GetGroupThreePart(c.number, "w")), G(c.w));
    EXPECT_EQ(G(GetGroupThreePart(c.number, "s")), G(c.s));
    EXPECT_EQ(G(GetGroupThreePart(c.number, "x")), G("0"));
    EXPECT_EQ(G(GetGroupThreePart(c.number, "")), G("0"));
    EXPECT_EQ(G(GetGroupThreeLargerPart(c.number)), G(c.larger));
  }
}

TEST(MiddleOffset, SignOfTheTwoGaps) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"193", "左偏"}, {"123", "居中"}, {"089", "右偏"}, {"000", "居中"}, {"135", "居中"}, {"777", "居中"},
      {"125", "左偏"}, {"112", "左偏"}, {"145", "右偏"}, {"122", "右偏"}, {"211", "左偏"}, {"991", "右偏"},
  };
  for (const auto& [number, label] : cases) EXPECT_EQ(G(GetMiddleOffset(number)), G(label)) << number;
  // A group-three number leans to the side of its single digit.
  for (const std::string& n : AllNumbers()) {
    if (GetGroupType(n) != "组三") continue;
    // The offset of a "组三" is never zero. With the single digit larger, "112" gives (1 - 1) - (2 -
    // 1) = -1, and with it smaller, "122" gives (2 - 1) - (2 - 2) = 1.
    EXPECT_EQ(G(GetMiddleOffset(n)), G(GetGroupThreeLargerPart(n) == "单号大" ? "左偏" : "右偏")) << n;
  }
}

TEST(SpanEndFeature, EveryOrderPattern) {
  struct Case {
    std::string_view number, order, parity, positions, size;
  };
  // The first twelve rows cover each order of three different digits and each way two can be
  // equal. When hundreds and units are equal, the features come from the hundreds and tens digits
  // but the position label is "十个": "121" compares 1 with 2.
  const Case cases[] = {
      {"831", "高低", "偶奇", "百个", "大小"},  // h > t > u
      {"813", "高低", "偶奇", "百十", "大小"},  // h > u > t
      {"318", "低高", "奇偶", "十个", "小大"},  // u > h > t
      {"138", "低高", "奇偶", "百个", "小大"},  // h < t < u
      {"381", "高低", "偶奇", "十个", "大小"},  // t > h > u
      {"183", "低高", "奇偶", "百十", "小大"},  // t > u > h
      {"882", "高低", "偶偶", "百个", "大小"},  // h = t > u
      {"227", "低高", "偶奇", "百个", "小大"},  // h = t < u
      {"929", "高低", "奇偶", "十个", "大小"},  // h = u > t
      {"393", "低高", "奇奇", "十个", "小大"},  // h = u < t
      {"622", "高低", "偶偶", "百十", "大小"},  // t = u < h
      {"266", "低高", "偶偶", "百十", "小大"},  // t = u > h
      {"193", "低高", "奇奇", "百十", "小大"},
      {"505", "高低", "奇偶", "十个", "大小"},
      {"515", "高低", "奇奇", "十个", "大小"},
      {"552", "高低", "奇偶", "百个", "大小"},
      {"915", "高低", "奇奇", "百十", "大小"},
      {"121", "低高", "奇偶", "十个", "小小"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number));
    EXPECT_EQ(G(GetSpanEndFeature(c.number, 1)), G(c.order));
    EXPECT_EQ(G(GetSpanEndFeature(c.number, 2)), G(c.parity));
    EXPECT_EQ(G(GetSpanEndFeature(c.number, 3)), G(c.positions));
    EXPECT_EQ(G(GetSpanEndFeature(c.number, 4)), G(c.size));
    EXPECT_EQ(G(GetSpanEndFeature(c.number, 0)), G(""));
    EXPECT_EQ(G(GetSpanEndFeature(c.number, 5)), G(""));
  }
  // Kinds 1 to 4 are valid, yet three equal digits have no span ends, so the answer is empty for
  // them too.
  for (int kind = 0; kind <= 5; ++kind) {
    for (std::string_view leopard : {"000", "555", "999"}) EXPECT_EQ(G(GetSpanEndFeature(leopard, kind)), G(""));
  }
}

TEST(SpanEndFeature, WhatTheFilterKeeps) {
  // Two routes lead to the same label: "121" and "212" have equal hundreds and units, while in
  // "519" the middle digit 5 stands in the hundreds and leaves tens and units as the ends.
  for (std::string_view n : {"121", "212", "519"}) EXPECT_EQ(G(GetSpanEndFeature(n, 3)), G("十个")) << n;
  EXPECT_EQ(G(GetSpanEndFeature("112", 3)), G("百个"));
  EXPECT_EQ(G(GetSpanEndFeature("211", 3)), G("百十"));
  for (std::string_view n : {"913", "221", "212"}) EXPECT_EQ(G(GetSpanEndFeature(n, 1)), G("高低")) << n;
  for (std::string_view n : {"193", "122", "121"}) EXPECT_EQ(G(GetSpanEndFeature(n, 1)), G("低高")) << n;
}

TEST(PairTests, SumNineDifferenceFiveAndPairTriples) {
  // The pairs of "550" differ by 0, 5 and 5 and sum to 10, 5 and 5, so only the difference test
  // holds.
  EXPECT_EQ(HasSumNineOrDiffFive("550", 5), 1);
  EXPECT_EQ(HasSumNineOrDiffFive("550", 9), 0);
  EXPECT_EQ(HasSumNineOrDiffFive("089", 9), 1);
  // 4 + 5 = 9 and 5 - 0 = 5, so one number satisfies both tests.
  for (int kind : {0, 5, 9}) EXPECT_EQ(HasSumNineOrDiffFive("450", kind), 1) << kind;
  EXPECT_EQ(HasSumNineOrDiffFive("999", 0), 0);
  EXPECT_EQ(HasSumNineOrDiffFive("555", 0), 0);
  for (const std::string& n : AllNumbers()) {
    ASSERT_EQ(HasSumNineOrDiffFive(n, 3), 0) << n;
    // The bitwise or works as a logical one because the results are only 0 or 1.
    ASSERT_EQ(HasSumNineOrDiffFive(n, 0), HasSumNineOrDiffFive(n, 5) | HasSumNineOrDiffFive(n, 9)) << n;
  }

  EXPECT_EQ(GetPairDiffOrSumTails("193", 1), "826");
  // The sums are 10, 4 and 12, of which only the last digits are kept.
  EXPECT_EQ(GetPairDiffOrSumTails("193", 2), "042");
  EXPECT_EQ(GetPairDiffOrSumTails("000", 1), "000");
  EXPECT_EQ(GetPairDiffOrSumTails("999", 2), "888");
  EXPECT_EQ(GetPairDiffOrSumTails("193", 0), "");
  EXPECT_EQ(GetPairDiffOrSumTails("193", 3), "");
}

TEST(ConsecutivePair, FirstAdjacentPairInPositionOrder) {
  struct Case {
    std::string_view number, positions, parity, order;
  };
  // Equal digits are not adjacent, so "221" passes over its first pair and answers with hundreds
  // and units. "123" and "019" do contain adjacent pairs, but their class is "三连", which is ruled
  // out before any pair is looked at.
  const Case cases[] = {
      {"121", "百十", "奇偶", "低高"},  // the tens-units pair is adjacent too
      {"221", "百个", "偶奇", "高低"},
      {"904", "百十", "奇偶", "高低"},  // 9 and 0 are adjacent
      {"409", "十个", "偶奇", "低高"},
      {"940", "百个", "奇偶", "高低"},
      {"356", "十个", "奇偶", "低高"},
      {"112", "百个", "奇偶", "低高"},
      {"123", "lll", "lll", "lll"},  // "三连", not "连号"
      {"019", "lll", "lll", "lll"},
      {"135", "lll", "lll", "lll"},
      {"555", "lll", "lll", "lll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number));
    EXPECT_EQ(G(GetConsecutivePairPositions(c.number)), G(c.positions));
    EXPECT_EQ(G(GetConsecutivePairParity(c.number)), G(c.parity));
    EXPECT_EQ(G(GetConsecutivePairOrder(c.number)), G(c.order));
  }
  // Every "连号" number has a pair, and no other number has one.
  for (const std::string& n : AllNumbers()) {
    const bool consecutive = GetConsecutiveClass(n) == "连号";
    ASSERT_EQ(GetConsecutivePairPositions(n) != "lll", consecutive) << n;
    ASSERT_EQ(GetConsecutivePairParity(n) != "lll", consecutive) << n;
  }
}

TEST(HighMiddleLowOrder, ThirteenPatterns) {
  // With three different digits, each label follows from how many digits are larger: in "193" the
  // 1 has two above it, the 9 none and the 3 one, giving "低高中". "52" reads as 5, 2, 2 and so
  // matches "522".
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"321", "高中低"}, {"312", "高低中"}, {"231", "中高低"}, {"213", "中低高"}, {"132", "低高中"},
      {"123", "低中高"}, {"193", "低高中"}, {"522", "高低低"}, {"252", "低高低"}, {"225", "低低高"},
      {"255", "低高高"}, {"525", "高低高"}, {"552", "高高低"}, {"777", "平"},     {"52", "高低低"},
  };
  for (const auto& [number, pattern] : cases) EXPECT_EQ(G(ClassifyHighMiddleLowOrder(number)), G(pattern)) << number;
}

}  // namespace
}  // namespace stats
