#include "stats/core/distributions.hpp"

#include <gtest/gtest.h>

#include "stats/core/digits.hpp"
#include "stats/core/test_support.hpp"

namespace stats {
namespace {

using test_support::AllNumbers;
using test_support::SplitValues;
using E = DistributionEntry;

ValueCounts Uniform(std::int64_t per_value) {
  ValueCounts v;
  v.counts.fill(per_value);
  v.total = per_value * 10;
  return v;
}

ValueCounts Single(std::size_t value, std::int64_t total) {
  ValueCounts v;
  v.counts[value] = total;
  v.total = total;
  return v;
}

TEST(DifferenceDistribution, FullPoolGivesExactCounts) {
  const DifferenceDistribution d = DeriveDifferenceDistribution(Uniform(100));
  const std::int64_t expected[16] = {100, 180, 160, 140, 120, 100, 80, 60, 40, 20, 500, 500, 300, 700, 640, 360};
  for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(d.Count(k), expected[k]) << k;
  // Read back from six-digit single-precision text and cut, these three
  // came out as 499, 299 and 359.
  EXPECT_EQ(d.Count(E::kOdd), 500);
  EXPECT_EQ(d.Count(E::kBig), 300);
  EXPECT_EQ(d.Count(E::kComposite), 360);
  EXPECT_EQ(ComputeDifferenceDistribution(Uniform(100)),
            "0.1 0.18 0.16 0.14 0.12 0.1 0.08 0.06 0.04 0.02 0.5 0.5 0.3 0.7 0.64 0.36");
}

TEST(SumTailDistribution, FullPoolGivesExactCounts) {
  const SumTailDistribution t = DeriveSumTailDistribution(Uniform(100));
  const std::int64_t expected[27] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 500, 500, 500, 500,
                                     500, 500, 300, 400, 300, 400, 300, 300, 200, 200, 200, 200, 200};
  for (std::size_t k = 0; k < 27; ++k) EXPECT_EQ(t.Count(k), expected[k]) << k;
  EXPECT_EQ(ComputeSumTailDistribution(Uniform(100)),
            "0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.5 0.5 0.5 0.5 0.5 0.5 0.3 0.4 0.3 0.4 0.3 0.3 "
            "0.2 0.2 0.2 0.2 0.2");
}

TEST(Distributions, OneCertainValue) {
  EXPECT_EQ(ComputeDifferenceDistribution(Single(5, 7)), "1 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1");
  EXPECT_EQ(ComputeSumTailDistribution(Single(5, 7)),
            "1 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1 1 0 0 1 0 0 1 0 0 0 0");
  const DifferenceDistribution d = DeriveDifferenceDistribution(Single(5, 7));
  EXPECT_EQ(d.Count(0), 7);
  EXPECT_EQ(d.Count(E::kOdd), 0);
}

TEST(Distributions, NoCandidatesGiveZerosAndComplementsOfOne) {
  for (const ValueCounts& v : {ValueCounts{}, ValueCounts{{}, 5}}) {
    EXPECT_EQ(ComputeDifferenceDistribution(v), "0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 1");
    EXPECT_EQ(ComputeSumTailDistribution(v), "0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0");
    // Counts are the pool size times the share: 0, and T for the
    // complements (nothing for an empty pool).
    const SumTailDistribution t = DeriveSumTailDistribution(v);
    for (std::size_t k = 0; k < 27; ++k) {
      const bool complement = k == E::kOdd || k == E::kBig || k == E::kComposite;
      EXPECT_EQ(t.Count(k), complement ? v.total : 0) << k;
    }
  }
}

TEST(Distributions, TextsHaveExactlyTheirNumbers) {
  ValueCounts v;
  v.counts = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
  v.total = 39;
  const auto difference = SplitValues(ComputeDifferenceDistribution(v), ' ');
  const auto sum_tail = SplitValues(ComputeSumTailDistribution(v), ' ');
  EXPECT_EQ(difference.size(), 16u);
  EXPECT_EQ(sum_tail.size(), 27u);
  for (const auto& piece : difference) EXPECT_FALSE(piece.empty());
  for (const auto& piece : sum_tail) EXPECT_FALSE(piece.empty());
  // Shares are written with 6 significant digits, complements and class
  // sums with 13: q_0 = 207 / 1521, odd = 760 / 1521.
  EXPECT_EQ(difference[0], "0.136095");
  EXPECT_EQ(difference[E::kOdd], "0.499671268902");
}

// Counts of a real pool checked against the definition: the number of
// ordered pairs of pool numbers whose values differ by d (or whose values'
// sum ends in d), over the pool size.
TEST(Distributions, CountsAreOrderedPairsOverThePoolSize) {
  ValueCounts spans;
  std::vector<int> span_of;
  for (const std::string& n : AllNumbers()) {
    span_of.push_back(GetSpan(n));
    ++spans.counts[static_cast<std::size_t>(span_of.back())];
  }
  spans.total = static_cast<std::int64_t>(span_of.size());

  std::array<std::int64_t, 10> differ_by{}, tail_of{};
  for (int a : span_of) {
    for (int b : span_of) {
      ++differ_by[static_cast<std::size_t>(std::abs(a - b))];
      ++tail_of[static_cast<std::size_t>((a + b) % 10)];
    }
  }
  const DifferenceDistribution d = DeriveDifferenceDistribution(spans);
  const SumTailDistribution t = DeriveSumTailDistribution(spans);
  std::int64_t even = 0;
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(d.Count(k), differ_by[k] / spans.total) << k;
    EXPECT_EQ(t.Count(k), tail_of[k] / spans.total) << k;
    if (k % 2 == 0) even += differ_by[k];
  }
  EXPECT_EQ(d.Count(E::kEven), even / spans.total);
  EXPECT_EQ(d.Count(E::kOdd), (spans.total * spans.total - even) / spans.total);
}

TEST(Distributions, CountsOverThreePositionsDivideByThree) {
  // Each digit value occurs 300 times over the three positions of the
  // full pool; the shares add up to 3 and the counts to about 3 × 1000.
  ValueCounts positions;
  positions.counts.fill(300);
  positions.total = 1000;
  const SumTailDistribution t = DeriveSumTailDistribution(positions);
  const DifferenceDistribution d = DeriveDifferenceDistribution(positions);
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(t.Count(k, 3), 300) << k;
  EXPECT_EQ(d.Count(0, 3), 300);
  EXPECT_EQ(d.Count(1, 3), 540);
  EXPECT_EQ(d.Count(0, 0), 0);
}

}  // namespace
}  // namespace stats
