// Counts per value over the whole candidate pool "000" to "999": these are
// the theoretical counts the tables show under an unfiltered pool.

#include <gtest/gtest.h>

#include <numeric>

#include "platform/text/gbk.hpp"
#include "stats/core/criteria.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/digit_sets.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/shapes.hpp"
#include "stats/core/test_support.hpp"

namespace stats {
namespace {

using test_support::AllNumbers;
using test_support::CountOverAllNumbers;
using test_support::SplitValues;
using Counts = std::map<std::string, int>;

// A value that no number produced has no entry in the map and counts as 0, so it shows up as a
// failed comparison and not as an exception.
int Count(const Counts& counts, std::string_view value) {
  auto it = counts.find(std::string(value));
  return it == counts.end() ? 0 : it->second;
}

// The count of each value of a criterion's list, in list order.
std::vector<int> CountsInListOrder(const Counts& counts, const std::string& list) {
  // Comparing the result with a whole vector also fixes the length and order of the list. A value
  // the list lacks is not looked up, so an expected vector that adds up to 1000 proves that the
  // list covers the whole pool.
  std::vector<int> out;
  for (const std::string& value : SplitValues(list)) out.push_back(Count(counts, value));
  return out;
}

// The count maps are keyed by text, so numeric results need this before they can be counted; a
// bool becomes "0" or "1".
std::string Decimal(int value) { return std::to_string(value); }

TEST(FullPool, GroupTypeAndConsecutiveClass) {
  // Three different digits give 10 * 9 * 8 = 720 numbers, a pair with another digit 10 * 9 * 3 =
  // 270, and three equal digits the last 10.
  const Counts groups = CountOverAllNumbers(GetGroupType);
  EXPECT_EQ(Count(groups, "组六"), 720);
  EXPECT_EQ(Count(groups, "组三"), 270);
  EXPECT_EQ(Count(groups, "豹子"), 10);
  // These counts hold only if 9 and 0 are neighbours: there are then ten runs of three (890 and
  // 901 among them), each in 6 orders, which gives 60. Without the wrap there would be eight runs
  // and 48 numbers.
  const Counts consecutive = CountOverAllNumbers(GetConsecutiveClass);
  EXPECT_EQ(Count(consecutive, "无连"), 520);
  EXPECT_EQ(Count(consecutive, "连号"), 420);
  EXPECT_EQ(Count(consecutive, "三连"), 60);
}

TEST(FullPool, SumAndItsClasses) {
  // Replacing each digit d by 9 - d turns a sum s into 27 - s, so the counts mirror each other: 0
  // with 27, and 13 with 14.
  const Counts sums = CountOverAllNumbers([](const std::string& n) { return Decimal(GetDigitSum(n)); });
  EXPECT_EQ(Count(sums, "0"), 1);
  EXPECT_EQ(Count(sums, "27"), 1);
  EXPECT_EQ(Count(sums, "13"), 75);
  EXPECT_EQ(Count(sums, "14"), 75);
  const Counts parity = CountOverAllNumbers([](const std::string& n) { return GetOddEven(GetDigitSum(n)); });
  EXPECT_EQ(Count(parity, "奇"), 500);
  EXPECT_EQ(Count(parity, "偶"), 500);
  // By the same mirror an even split by size falls between 13 and 14.
  const Counts size = CountOverAllNumbers([](const std::string& n) { return GetSumBigSmall(GetDigitSum(n)); });
  EXPECT_EQ(Count(size, "大"), 500);
  EXPECT_EQ(Count(size, "小"), 500);
  // The sum 1 is counted as prime here: the sums 2, 3, 5, 7, 11, 13, 17, 19 and 23 cover 340
  // numbers, and the 3 numbers with sum 1 make 343. The sum 0 falls on the composite side.
  const Counts prime = CountOverAllNumbers([](const std::string& n) { return GetPrimeComposite(GetDigitSum(n)); });
  EXPECT_EQ(Count(prime, "质"), 343);
  EXPECT_EQ(Count(prime, "合"), 657);
  // The mean is a third of the sum rounded to the nearest whole number. Mean 0 takes the sums 0
  // and 1 (1 + 3 = 4 numbers), mean 1 the sums 2 to 4 (6 + 10 + 15 = 31).
  const Counts means = CountOverAllNumbers([](const std::string& n) { return Decimal(GetDigitMean(GetDigitSum(n))); });
  EXPECT_EQ(CountsInListOrder(means, ListCriterionValues("均值", "", "", "")),
            (std::vector<int>{4, 31, 85, 163, 217, 217, 163, 85, 31, 4}));
  // For any first two digits, exactly one units digit gives a wanted tail, hence 100 numbers for
  // each tail.
  const Counts tails = CountOverAllNumbers([](const std::string& n) { return Decimal(GetSumTail(n)); });
  EXPECT_EQ(CountsInListOrder(tails, ListCriterionValues("和尾", "", "", "")), std::vector<int>(10, 100));
}

TEST(FullPool, SpanMiddleDigitAndSpanEnds) {
  // A span s above 0 has 10 - s places for its lowest digit and 6 * s numbers at each, so span 5
  // gives 5 * 30 = 150, and spans 1 and 9 both give 54.
  const Counts spans = CountOverAllNumbers([](const std::string& n) { return Decimal(GetSpan(n)); });
  EXPECT_EQ(Count(spans, "0"), 10);
  EXPECT_EQ(Count(spans, "1"), 54);
  EXPECT_EQ(Count(spans, "9"), 54);
  EXPECT_EQ(Count(spans, "5"), 150);
  // A middle digit m has 28 numbers that hold it at least twice, and 6 * m * (9 - m) with one
  // digit below and one above it. For 4 that is 28 + 120 = 148, for 0 just the 28.
  const Counts middles = CountOverAllNumbers([](const std::string& n) { return Decimal(GetMiddleDigit(n)); });
  EXPECT_EQ(Count(middles, "0"), 28);
  EXPECT_EQ(Count(middles, "9"), 28);
  EXPECT_EQ(Count(middles, "4"), 148);
  EXPECT_EQ(Count(middles, "5"), 148);
  // The span-end groups add up to 990: the ten "豹子" have no span ends.
  for (int kind = 1; kind <= 4; ++kind) {
    const Counts ends = CountOverAllNumbers([kind](const std::string& n) { return GetSpanEndFeature(n, kind); });
    EXPECT_EQ(Count(ends, ""), 10) << kind;
    // The size includes the entry for the empty text, so kind 1 has two real values, kind 3 has
    // three, and kinds 2 and 4 have four.
    EXPECT_EQ(ends.size(), kind == 1 ? 3u : kind == 3 ? 4u : 5u) << kind;
  }
}

TEST(FullPool, TwoWayShapesAndRatios) {
  using Shape = std::string_view (*)(std::string_view);
  // Each row pairs a two-way split of the digits with its shape and ratio functions, so that one
  // loop can check them all.
  const struct {
    std::string_view criterion, first, second;
    Shape shape, ratio;
  } classes[] = {
      {"大小", "大", "小", GetBigSmallShape, GetBigSmallRatio},
      {"奇偶", "奇", "偶", GetOddEvenShape, GetOddEvenRatio},
      {"质合", "质", "合", GetPrimeCompositeShape, GetPrimeCompositeRatio},
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(std::string(c.criterion));
    // Both halves of each split hold five digits, so each of the 8 shapes has 5 * 5 * 5 = 125
    // numbers.
    EXPECT_EQ(CountsInListOrder(CountOverAllNumbers(c.shape), ListCriterionValues(c.criterion, c.first, c.second, "")),
              std::vector<int>(8, 125));
    // A ratio names only how many digits fall on each side, so one list serves all three splits.
    // The two mixed ratios each gather three shapes: 3 * 125 = 375.
    EXPECT_EQ(CountsInListOrder(CountOverAllNumbers(c.ratio), ListCriterionValues("大小比", "", "", "")),
              (std::vector<int>{125, 375, 375, 125}));
  }
}

TEST(FullPool, Mod3AndBigMiddleSmall) {
  // Remainder 0 has four digits (0, 3, 6, 9) and the others three each, which also explains the
  // ratios below: 4 * 4 * 4 = 64 against 3 * 3 * 3 = 27.
  const Counts hundreds = CountOverAllNumbers([](const std::string& n) { return GetDigitMod3(GetHundredsDigit(n)); });
  EXPECT_EQ(Count(hundreds, "0"), 400);
  EXPECT_EQ(Count(hundreds, "1"), 300);
  EXPECT_EQ(Count(hundreds, "2"), 300);
  const Counts ratios = CountOverAllNumbers(GetMod3Ratio);
  EXPECT_EQ(Count(ratios, "3:0:0"), 64);
  EXPECT_EQ(Count(ratios, "0:3:0"), 27);
  const Counts units = CountOverAllNumbers([](const std::string& n) { return GetDigitBigMiddleSmall(GetUnitsDigit(n)); });
  EXPECT_EQ(Count(units, "大"), 300);
  EXPECT_EQ(Count(units, "中"), 400);
  EXPECT_EQ(Count(units, "小"), 300);
  // Here the middle class is the one with four digits, so the 64 belongs to "0:3:0".
  const Counts sizes = CountOverAllNumbers(GetBigMiddleSmallRatio);
  EXPECT_EQ(Count(sizes, "0:3:0"), 64);
  EXPECT_EQ(Count(sizes, "3:0:0"), 27);
}

TEST(FullPool, HighMiddleLowOrder) {
  const Counts orders = CountOverAllNumbers(ClassifyHighMiddleLowOrder);
  // The 720 numbers with three different digits share six orders evenly, as do the 270 with a pair
  // (45 digit pairs to each order); with the 10 flat ones that makes 1000.
  EXPECT_EQ(CountsInListOrder(orders, ListCriterionValues("组六高低", "", "", "")), std::vector<int>(6, 120));
  EXPECT_EQ(CountsInListOrder(orders, ListCriterionValues("组三高低", "", "", "")), std::vector<int>(6, 45));
  EXPECT_EQ(Count(orders, "平"), 10);
}

TEST(FullPool, PositionPairs) {
  for (int kind : {kPairHundredsTens, kPairHundredsUnits, kPairTensUnits}) {
    SCOPED_TRACE(kind);
    const Counts sums = CountOverAllNumbers([kind](const std::string& n) { return GetPairSum(n, kind); });
    // The third digit is free, hence the factor 10. Sum 3 has four digit pairs and 40 numbers;
    // past 9 the pairs dwindle again, down to the single 9 + 9 for 18.
    for (int s = 0; s <= 18; ++s) EXPECT_EQ(Count(sums, Decimal(s)), s <= 9 ? 10 * (s + 1) : 10 * (19 - s)) << s;
    const Counts tails = CountOverAllNumbers([kind](const std::string& n) { return Decimal(GetPairSumTail(n, kind)); });
    for (int t = 0; t <= 9; ++t) EXPECT_EQ(Count(tails, Decimal(t)), 100) << t;
    const Counts differences =
        CountOverAllNumbers([kind](const std::string& n) { return Decimal(GetPairDifference(n, kind)); });
    EXPECT_EQ(Count(differences, "0"), 100);
    // Two orders, 10 - d digit pairs and 10 free third digits: difference 1 gives 180.
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(Count(differences, Decimal(d)), 20 * (10 - d)) << d;
  }
  // Kind 0 accepts either condition. The two overlap, as in a number with 2 and 7, whose sum is 9
  // and difference 5, so 438 is less than 270 + 270.
  const Counts any_kind = CountOverAllNumbers([](const std::string& n) { return Decimal(HasSumNineOrDiffFive(n, 0)); });
  EXPECT_EQ(Count(any_kind, "0"), 562);
  EXPECT_EQ(Count(any_kind, "1"), 438);
  EXPECT_EQ(Count(CountOverAllNumbers([](const std::string& n) { return Decimal(HasSumNineOrDiffFive(n, 9)); }), "1"),
            270);
  EXPECT_EQ(Count(CountOverAllNumbers([](const std::string& n) { return Decimal(HasSumNineOrDiffFive(n, 5)); }), "1"),
            270);
}

// Digits may repeat, so a set of k digits holds k * k * k numbers: 125 for five digits, 64 for
// four.
int CountInSet(std::string_view set) {
  int count = 0;
  for (const std::string& n : AllNumbers()) count += IsNumberInDigitSet(set, n);
  return count;
}

TEST(FullPool, DigitSets) {
  for (std::string_view set : {"01249", "01268", "12589", "35678"}) EXPECT_EQ(CountInSet(set), 125) << set;
  for (std::string_view set : {"012567", "234789"}) EXPECT_EQ(CountInSet(set), 216) << set;
  for (std::string_view set : {"0123489", "2356789"}) EXPECT_EQ(CountInSet(set), 343) << set;
  // The thirty four-digit sets of the first four-digit table: any three
  // different digits lie in exactly one of them.
  const std::vector<std::vector<std::string_view>> groups = {
      {"0126", "0247", "0258", "0368", "0456", "1468", "2469", "2678", "0489", "2348"},
      {"0134", "0178", "0239", "0679", "1245", "1289", "2356", "3467", "4578", "5689"},
      {"0159", "0357", "1237", "1358", "1369", "1479", "1567", "2579", "3459", "3789"},
  };
  std::vector<int> group_hits;
  for (const auto& group : groups) {
    int hits = 0;
    for (std::string_view set : group) EXPECT_EQ(CountInSet(set), 64) << set;
    for (const std::string& n : AllNumbers()) {
      // any_of counts a number once for the group, however many of its sets hold it.
      hits += std::any_of(group.begin(), group.end(), [&](std::string_view set) { return IsNumberInDigitSet(set, n); });
    }
    group_hits.push_back(hits);
  }
  // Each group has 10 * 24 = 240 numbers with three different digits, none shared between sets,
  // and the 10 triples. The rest are numbers with a pair, 6 for each digit pair covered: 35 pairs
  // give 210 and 460 in all, 40 pairs give 240 and 490.
  EXPECT_EQ(group_hits, (std::vector<int>{460, 490, 460}));
  for (const std::string& n : AllNumbers()) {
    // Only numbers with three different digits lie in exactly one set; 001 lies in four: 0126,
    // 0134, 0178 and 0159.
    if (GetGroupType(n) != "组六") continue;
    int sets_holding = 0;
    for (const auto& group : groups) {
      for (std::string_view set : group) sets_holding += IsNumberInDigitSet(set, n);
    }
    // ASSERT ends the test at the first number that fails, where EXPECT could report hundreds.
    ASSERT_EQ(sets_holding, 1) << n;
  }
}

TEST(FullPool, TwoDigitPairsAndDoubles) {
  // What a two-digit column counts: a pair column the group-six numbers
  // holding both digits and the group-three numbers of that pair; a double
  // column the non-group-six numbers whose sorted digits hold it.
  for (const std::string& label : SplitValues(ListCriterionValues("二码", "", "", ""))) {
    int count = 0;
    for (const std::string& n : AllNumbers()) {
      const bool group_six = GetGroupType(n) == "组六";
      // Eight third digits in 6 orders give 48 numbers, and the pair itself gives 6 more (aab and
      // abb in 3 orders each): 54.
      count += (group_six && TextContains(n, label.substr(0, 1)) && TextContains(n, label.substr(1, 1))) ||
               GetGroupThreePair(n) == label;
    }
    ASSERT_EQ(count, 54) << label;
  }
  for (const std::string& label : SplitValues(ListCriterionValues("组三复码", "", "", ""))) {
    int count = 0;
    for (const std::string& n : AllNumbers()) {
      // The search needs sorted digits to bring equal ones together: 101 holds "11" only as 011.
      // Each double has 27 numbers with one other digit and its own triple, 28 in all.
      count += GetGroupType(n) != "组六" && TextContains(GetSortedDigits(n), label);
    }
    ASSERT_EQ(count, 28) << label;
  }
}

class FullPoolClasses : public ::testing::Test {
 protected:
  // Runs before each test on a new fixture, so the shuffle and transform mode set in one test
  // never reach another.
  void SetUp() override { c_.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC); }

  DigitClasses c_;
};

TEST_F(FullPoolClasses, CustomClasses) {
  using Shape = std::string_view (*)(const DigitClasses&, std::string_view);
  using PairShape = std::string_view (*)(const DigitClasses&, std::string_view, int);
  const struct {
    std::string_view criterion, first, second;
    Shape shape, ratio;
    PairShape pair_shape, pair_ratio;
    int custom_class;
    // Each row adds up to 990, since the ten triples have no span ends.
    std::vector<int> span_ends;  // first-first, first-second, second-first, second-second
  } classes[] = {
      {"笑眯", "笑", "眯", GetCustomClassAShape, GetCustomClassARatio, GetPairCustomClassAShape,
       GetPairCustomClassARatio, 1, {240, 279, 279, 192}},
      {"乐呵", "乐", "呵", GetCustomClassBShape, GetCustomClassBRatio, GetPairCustomClassBShape,
       GetPairCustomClassBRatio, 2, {240, 255, 255, 240}},
      {"顺利", "顺", "利", GetCustomClassCShape, GetCustomClassCRatio, GetPairCustomClassCShape,
       GetPairCustomClassCRatio, 3, {216, 255, 255, 264}},
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(std::string(c.criterion));
    EXPECT_EQ(CountsInListOrder(CountOverAllNumbers([&](const std::string& n) { return c.shape(c_, n); }), ListCriterionValues(c.criterion, c.first, c.second, "")),
              std::vector<int>(8, 125));
    // The list of the first criterion serves all three, as the ratio texts carry counts and not
    // class names.
    EXPECT_EQ(CountsInListOrder(CountOverAllNumbers([&](const std::string& n) { return c.ratio(c_, n); }), ListCriterionValues("笑眯比", "", "", "")),
              (std::vector<int>{125, 375, 375, 125}));
    const Counts ends =
        CountOverAllNumbers([&](const std::string& n) { return GetSpanEndCustomClassPair(c_, n, c.custom_class); });
    const std::string f(c.first), s(c.second);
    EXPECT_EQ((std::vector<int>{Count(ends, f + f), Count(ends, f + s), Count(ends, s + f), Count(ends, s + s)}),
              c.span_ends);
    // Two digits from classes of five and a free third digit give 5 * 5 * 10 = 250 numbers for
    // each pair shape; the ratio "1:1" joins both mixed orders, hence 500.
    for (int kind = 1; kind <= 3; ++kind) {
      const Counts pairs = CountOverAllNumbers([&](const std::string& n) { return c.pair_shape(c_, n, kind); });
      EXPECT_EQ((std::vector<int>{Count(pairs, f + f), Count(pairs, f + s), Count(pairs, s + f), Count(pairs, s + s)}),
                std::vector<int>(4, 250));
      const Counts ratios = CountOverAllNumbers([&](const std::string& n) { return c.pair_ratio(c_, n, kind); });
      EXPECT_EQ((std::vector<int>{Count(ratios, "2:0"), Count(ratios, "1:1"), Count(ratios, "0:2")}),
                (std::vector<int>{250, 500, 250}));
    }
  }
}

TEST_F(FullPoolClasses, HeavenEarthMan) {
  // Follows from class sizes of 3, 3 and 4 digits: one digit of each class, for example, gives 6
  // orders * 3 * 3 * 4 = 216. The ten figures add up to 1000.
  const std::vector<int> ratio_counts = {27, 81, 108, 81, 216, 144, 27, 108, 144, 64};
  const auto ratio = [&](const std::string& n) { return GetHeavenEarthManRatio(c_, n); };
  EXPECT_EQ(CountsInListOrder(CountOverAllNumbers(ratio), ListCriterionValues("天地人比", "", "", "")), ratio_counts);
  const Counts shapes = CountOverAllNumbers([&](const std::string& n) { return GetHeavenEarthManShape(c_, n); });
  for (const std::string& shape : SplitValues(ListCriterionValues("天地人", "天", "地", "人"))) {
    int men = 0;
    // A Chinese character takes two bytes in GBK, so the search resumes at + 2, just after the one
    // found.
    for (std::size_t at = shape.find("人"); at != std::string::npos; at = shape.find("人", at + 2)) ++men;
    // Indexed by how many of the three places are "人": each such place has 4 possible digits and
    // each other place 3, so two of them give 4 * 4 * 3 = 48.
    const int expected[4] = {27, 36, 48, 64};
    EXPECT_EQ(Count(shapes, shape), expected[men]) << text::GbkToUtf8(shape);
  }
  const Counts tens = CountOverAllNumbers([&](const std::string& n) { return GetHeavenEarthManClass(c_, GetTensDigit(n)); });
  EXPECT_EQ(Count(tens, "天"), 300);
  EXPECT_EQ(Count(tens, "地"), 300);
  EXPECT_EQ(Count(tens, "人"), 400);

  // In transform mode the classes follow the shuffle but keep their sizes.
  RandomGenerator generator(7);
  // The fixed seed gives the same shuffle on every run. Both this and the transform mode change c_
  // itself, which the ratio lambda above reads by reference, so it can be used again as it is.
  c_.ShuffleDigits(generator);
  c_.SetTransformMode(1);
  EXPECT_EQ(CountsInListOrder(CountOverAllNumbers(ratio), ListCriterionValues("天地人比", "", "", "")), ratio_counts);
}

}  // namespace
}  // namespace stats
