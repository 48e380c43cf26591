// Every number classifier over the whole candidate pool "000" to "999",
// as the tables, the filter and the selection tool call them: once per
// number and column. The global allocation functions are counted, so each
// benchmark also reports how many heap allocations its calls made
// ("allocs_per_call", expected 0) and fails if there were any.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "stats/core/digit_classes.hpp"
#include "stats/core/digit_sets.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/shapes.hpp"
#include "tests/support/all_numbers.hpp"
#include "tests/support/allocation_counter.hpp"

namespace {

using namespace stats;

const std::vector<std::string>& Pool() { return testsupport::AllNumbers(); }

// Hands a result to the benchmark library as used, so that the compiler cannot drop the classifier
// call. For text only the pointer is passed on, and nothing is copied.
void Keep(std::string_view v) { benchmark::DoNotOptimize(v.data()); }
void Keep(int v) { benchmark::DoNotOptimize(v); }

// Runs `classify(number)` over the pool per iteration; `calls` is how many
// classifier calls one number takes.
template <typename Classify>
void RunOverPool(benchmark::State& state, int calls, Classify classify) {
  // Fetched before the allocation count is read, so that allocations made in building the pool
  // would stay out of the result.
  const std::vector<std::string>& pool = Pool();
  const long long before = testsupport::allocation_count.load();
  for (auto _ : state) {
    for (const std::string& s : pool) classify(std::string_view(s));
    benchmark::ClobberMemory();
  }
  // Taken before the counter is stored below, because inserting into the state's counter map
  // allocates memory itself.
  const long long allocations = testsupport::allocation_count.load() - before;
  // Iterations times pool size times calls per number: at 44 calls, one pass over the 1000 numbers
  // counts as 44,000. A wrong `calls` distorts both the item rate and allocs_per_call, but not the
  // failure test.
  const double total_calls = static_cast<double>(state.iterations()) * static_cast<double>(pool.size()) * calls;
  state.SetItemsProcessed(static_cast<int64_t>(total_calls));
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / total_calls;
  // Tests the raw count, not the ratio, so a single allocation in millions of calls still fails
  // the benchmark.
  if (allocations != 0) state.SkipWithError("classifiers allocated on the hot path");
}

void BM_DigitClassifiers(benchmark::State& state) {
  RunOverPool(state, 34, [](std::string_view n) {
    Keep(GetSortedDigits(n));
    Keep(GetGroupType(n));
    Keep(GetConsecutiveClass(n));
    Keep(GetRepeatClass("123", n));
    // The keys are literals seen through views, so the loop adds no allocation of its own to the
    // count.
    for (std::string_view key : {"f", "d", "w", "s"}) Keep(GetGroupThreePart(n, key));
    Keep(GetMiddleOffset(n));
    Keep(GetGroupThreeLargerPart(n));
    // Worked out once and shared by the four classifiers below that take the sum instead of the
    // number.
    const int sum = GetDigitSum(n);
    Keep(GetHundredsDigit(n) + GetTensDigit(n) + GetUnitsDigit(n));
    Keep(GetDigitMean(sum));
    Keep(GetSumTail(n));
    Keep(GetOddEven(sum));
    Keep(GetSumBigSmall(sum));
    Keep(GetPrimeComposite(sum));
    Keep(GetDigitBigSmall(GetUnitsDigit(n)));
    Keep(GetDigitBigMiddleSmall(GetTensDigit(n)));
    Keep(GetSpan(n) + GetDispersion(n) + GetMiddleDigit(n));
    for (int kind = 1; kind <= 4; ++kind) Keep(GetSpanEndFeature(n, kind));
    for (int kind : {0, 5, 9}) Keep(HasSumNineOrDiffFive(n, kind));
    Keep(GetPairDiffOrSumTails(n, 1));
    Keep(GetPairDiffOrSumTails(n, 2));
    Keep(GetConsecutivePairPositions(n));
    Keep(GetConsecutivePairParity(n));
    Keep(GetConsecutivePairOrder(n));
    Keep(ClassifyHighMiddleLowOrder(n));
  });
}
BENCHMARK(BM_DigitClassifiers)->Arg(0);

void BM_ShapeClassifiers(benchmark::State& state) {
  // Eleven calls on the whole number and eleven for each of the three pair kinds make 44. The
  // GetHundredsDigit call that feeds GetDigitMod3 is not counted; keep the figure in step with the
  // body.
  RunOverPool(state, 11 + 3 * 11, [](std::string_view n) {
    Keep(GetBigSmallShape(n));
    Keep(GetBigSmallRatio(n));
    Keep(GetOddEvenShape(n));
    Keep(GetOddEvenRatio(n));
    Keep(GetPrimeCompositeShape(n));
    Keep(GetPrimeCompositeRatio(n));
    Keep(GetMod3Shape(n));
    Keep(GetMod3Ratio(n));
    Keep(GetBigMiddleSmallShape(n));
    Keep(GetBigMiddleSmallRatio(n));
    Keep(GetDigitMod3(GetHundredsDigit(n)));
    for (int kind = 1; kind <= 3; ++kind) {
      Keep(GetPairSum(n, kind));
      Keep(GetPairSumTail(n, kind));
      Keep(GetPairDifference(n, kind));
      Keep(GetPairOddEvenShape(n, kind));
      Keep(GetPairOddEvenRatio(n, kind));
      Keep(GetPairBigSmallShape(n, kind));
      Keep(GetPairBigSmallRatio(n, kind));
      Keep(GetPairPrimeCompositeShape(n, kind));
      Keep(GetPairPrimeCompositeRatio(n, kind));
      Keep(GetPairMod3Shape(n, kind));
      Keep(GetPairBigMiddleSmallShape(n, kind));
    }
  });
}
BENCHMARK(BM_ShapeClassifiers)->Arg(0);

// Arg 0: the user's classes; arg 1: transform mode.
void BM_DigitClassClassifiers(benchmark::State& state) {
  // Set up outside RunOverPool, so neither its time nor its allocations are measured. The lambda
  // borrows it by reference for the whole run.
  DigitClasses classes;
  classes.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC);
  classes.SetTransformMode(static_cast<int>(state.range(0)));
  // The terms follow the body: eight shapes and ratios with four digit classes, three span-end
  // pairs, six calls for each of three pair kinds, then two listings with fourteen digit lookups,
  // 49 in all.
  RunOverPool(state, 12 + 3 + 3 * 6 + 16, [&classes](std::string_view n) {
    Keep(GetCustomClassAShape(classes, n));
    Keep(GetCustomClassARatio(classes, n));
    Keep(GetCustomClassBShape(classes, n));
    Keep(GetCustomClassBRatio(classes, n));
    Keep(GetCustomClassCShape(classes, n));
    Keep(GetCustomClassCRatio(classes, n));
    Keep(GetHeavenEarthManShape(classes, n));
    Keep(GetHeavenEarthManRatio(classes, n));
    const int digit = GetUnitsDigit(n);
    Keep(GetCustomClassADigit(classes, digit));
    Keep(GetCustomClassBDigit(classes, digit));
    Keep(GetCustomClassCDigit(classes, digit));
    Keep(GetHeavenEarthManClass(classes, digit));
    for (int cls = 1; cls <= 3; ++cls) Keep(GetSpanEndCustomClassPair(classes, n, cls));
    for (int kind = 1; kind <= 3; ++kind) {
      Keep(GetPairCustomClassAShape(classes, n, kind));
      Keep(GetPairCustomClassARatio(classes, n, kind));
      Keep(GetPairCustomClassBShape(classes, n, kind));
      Keep(GetPairCustomClassBRatio(classes, n, kind));
      Keep(GetPairCustomClassCShape(classes, n, kind));
      Keep(GetPairCustomClassCRatio(classes, n, kind));
    }
    // The class listings, one label per digit value.
    constexpr std::string_view kLabels[] = {"笑", "眯", "乐", "呵", "顺", "利", "奇", "偶", "大", "小", "质", "合"};
    // The modulo keeps the index within the twelve labels; a units digit of 7 picks "偶".
    Keep(GetClassDigits(classes, kLabels[static_cast<std::size_t>(digit) % 12]));
    // Digits 0 to 2 ask for "天", 3 to 5 for "地" and 6 to 9 for "人", so the pool exercises all
    // three listings.
    Keep(GetHeavenEarthManDigits(classes, digit < 3 ? "天" : digit < 6 ? "地" : "人"));
    // Looks up the digits 0 to 9 and then 0 to 3 again, fourteen calls in all.
    for (int i = 0; i < 14; ++i) Keep(GetCustomClassADigit(classes, i % 10));
  });
}
// Registers two runs of the same body, one for each transform mode passed through state.range(0).
BENCHMARK(BM_DigitClassClassifiers)->Arg(0)->Arg(1);

void BM_SetAndTextTests(benchmark::State& state) {
  // Three set tests and five single calls make eight. The GetSortedDigits call nested in the last
  // one is left out of that figure, yet an allocation inside it would still fail the run.
  RunOverPool(state, 8, [](std::string_view n) {
    for (std::string_view set : {"0126", "0 2 3 4 9", "0123489"}) Keep(IsNumberInDigitSet(set, n));
    Keep(TextContains(n, "9"));
    // The label text holds no digits, so this search finds no number of the pool.
    Keep(TextContains("百位十位个位", n));
    Keep(PairLabelSumTail(n));
    Keep(GetGroupThreePair(n));
    Keep(TextContains(GetSortedDigits(n), "11"));
  });
}
BENCHMARK(BM_SetAndTextTests)->Arg(0);

}  // namespace
