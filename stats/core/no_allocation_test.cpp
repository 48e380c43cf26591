// The classifiers run once per number and column for every table, filter
// run and selection: they must not touch the heap. This test counts every
// call of the global allocation functions while all of them classify the
// whole pool.

#include <gtest/gtest.h>


#include "stats/core/digit_classes.hpp"
#include "stats/core/digit_sets.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/numeric.hpp"
#include "stats/core/shapes.hpp"
#include "stats/core/test_support.hpp"
#include "tests/support/allocation_counter.hpp"


namespace stats {
namespace {

// Sum of the result sizes, so that no call can be optimised away.
std::size_t ClassifyEverything(const DigitClasses& c_, const std::vector<std::string>& numbers) {
  std::size_t sink = 0;
  // The first number has no predecessor, so a text that is not a digit stands in for it.
  std::string_view previous = "a";
  for (const std::string& s : numbers) {
    // The view refers to the pool's own string, so handing it to a classifier does not itself
    // allocate.
    const std::string_view n = s;
    sink += GetSortedDigits(n).size() + GetGroupType(n).size() + GetConsecutiveClass(n).size() +
            GetRepeatClass(previous, n).size() + GetGroupThreePart(n, "f").size() + GetGroupThreePart(n, "w").size() +
            GetMiddleOffset(n).size() + GetGroupThreeLargerPart(n).size();
    const int sum = GetDigitSum(n);
    sink += static_cast<std::size_t>(GetHundredsDigit(n) + GetTensDigit(n) + GetUnitsDigit(n) + GetDigitMean(sum) +
                                     GetSumTail(n) + GetSpan(n) + GetDispersion(n) + GetMiddleDigit(n));
    sink += GetOddEven(sum).size() + GetSumBigSmall(sum).size() + GetPrimeComposite(sum).size() +
            GetDigitBigSmall(GetUnitsDigit(n)).size() + GetDigitBigMiddleSmall(GetTensDigit(n)).size() +
            GetDigitMod3(sum).size();
    // Each kind goes through all four calls, because a branch for one kind could allocate even
    // when the others do not.
    for (int kind = 0; kind <= 9; ++kind) {
      sink += GetSpanEndFeature(n, kind).size() + static_cast<std::size_t>(HasSumNineOrDiffFive(n, kind)) +
              GetPairDiffOrSumTails(n, kind).size() + GetSpanEndCustomClassPair(c_, n, kind).size();
    }
    sink += GetConsecutivePairPositions(n).size() + GetConsecutivePairParity(n).size() +
            GetConsecutivePairOrder(n).size() + ClassifyHighMiddleLowOrder(n).size();
    sink += GetBigSmallShape(n).size() + GetBigSmallRatio(n).size() + GetOddEvenShape(n).size() +
            GetOddEvenRatio(n).size() + GetPrimeCompositeShape(n).size() + GetPrimeCompositeRatio(n).size() +
            GetMod3Shape(n).size() + GetMod3Ratio(n).size() + GetBigMiddleSmallShape(n).size() +
            GetBigMiddleSmallRatio(n).size();
    // Kinds 1 to 3 select a position pair; 0 and 4 are invalid, so the "-1" and empty answers are
    // counted as well.
    for (int kind = 0; kind <= 4; ++kind) {
      // Tail and difference are both -1 for an invalid kind; the 2 brings their sum back to 0
      // before the cast to an unsigned type.
      sink += GetPairSum(n, kind).size() + static_cast<std::size_t>(GetPairSumTail(n, kind) + GetPairDifference(n, kind) + 2) +
              GetPairOddEvenShape(n, kind).size() + GetPairOddEvenRatio(n, kind).size() +
              GetPairBigSmallShape(n, kind).size() + GetPairBigSmallRatio(n, kind).size() +
              GetPairPrimeCompositeShape(n, kind).size() + GetPairPrimeCompositeRatio(n, kind).size() +
              GetPairMod3Shape(n, kind).size() + GetPairBigMiddleSmallShape(n, kind).size() +
              GetPairCustomClassAShape(c_, n, kind).size() + GetPairCustomClassARatio(c_, n, kind).size() +
              GetPairCustomClassBShape(c_, n, kind).size() + GetPairCustomClassBRatio(c_, n, kind).size() +
              GetPairCustomClassCShape(c_, n, kind).size() + GetPairCustomClassCRatio(c_, n, kind).size();
    }
    sink += GetCustomClassAShape(c_, n).size() + GetCustomClassARatio(c_, n).size() + GetCustomClassBShape(c_, n).size() +
            GetCustomClassBRatio(c_, n).size() + GetCustomClassCShape(c_, n).size() + GetCustomClassCRatio(c_, n).size() +
            GetHeavenEarthManShape(c_, n).size() + GetHeavenEarthManRatio(c_, n).size();
    // These classifiers take a digit value, not the number's text, so one digit of each number is
    // enough to run them.
    const int digit = GetUnitsDigit(n);
    sink += GetCustomClassADigit(c_, digit).size() + GetCustomClassBDigit(c_, digit).size() +
            GetCustomClassCDigit(c_, digit).size() + GetHeavenEarthManClass(c_, digit).size();
    sink += static_cast<std::size_t>(IsNumberInDigitSet("0 2 3 4 9", n)) + TextContains(n, "9") +
            static_cast<std::size_t>(PairLabelSumTail(n)) + GetGroupThreePair(n).size();
    // With a sum of 13 this adds 4.3 + 1 = 5.3, which the cast cuts to 5.
    sink += static_cast<std::size_t>(RoundHalfAwayFromZero(sum / 3.0, 1) + NumbersEqual(sum, 13.0));
    // The view stays valid in the next round because it points into the vector, which the loop
    // does not change.
    previous = n;
  }
  // The lookups from label to digits do not depend on a number, so they run once per pass, outside
  // the loop. The braced list of views needs no heap memory either.
  for (std::string_view label : {"笑", "眯", "乐", "呵", "顺", "利", "奇", "偶", "大", "小", "质", "合"}) {
    sink += GetClassDigits(c_, label).size();
  }
  for (std::string_view label : {"天", "地", "人"}) sink += GetHeavenEarthManDigits(c_, label).size();
  return sink;
}

// The pool and the classes are set up before the counter is first read, so whatever they allocate
// is not held against the classifiers.
TEST(NoAllocation, EveryClassifierOverTheWholePool) {
  const std::vector<std::string>& numbers = test_support::AllNumbers();
  DigitClasses c_;
  c_.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC);
  for (int mode : {0, 1}) {
    // The mode is set before the reading for the same reason; each mode then gets a full pass, as
    // it may lead the classifiers through different branches.
    c_.SetTransformMode(mode);
    const long long before = testsupport::allocation_count.load();
    const std::size_t sink = ClassifyEverything(c_, numbers);
    // The difference is taken before the first EXPECT, since the test library may allocate for its
    // own work.
    const long long allocations = testsupport::allocation_count.load() - before;
    EXPECT_GT(sink, 0u);
    EXPECT_EQ(allocations, 0) << "transform mode " << mode;
  }
}

// Guards the test above: if the counting allocation functions were not in effect, its count of
// zero would pass without proving anything.
TEST(NoAllocation, TheCounterSeesAllocations) {
  const long long before = testsupport::allocation_count.load();
  // The string object comes from operator new, and 100 characters are too long for the usual
  // in-object buffer, so the text normally needs a second allocation. One counted call is enough
  // for the check.
  auto* p = new std::string(100, 'x');
  delete p;
  EXPECT_GE(testsupport::allocation_count.load() - before, 1);
}

}  // namespace
}  // namespace stats
