#pragma once
// Theoretical distributions of values that describe two consecutive draws
// together: the absolute difference of a 0-9 value between two draws, and
// the last digit of their sum, taking the draws as independent.
//
// The input is how many of the candidate pool's numbers have each value
// (p_v = counts[v] / total). Every derived share is then a fraction with
// the denominator total², and the theoretical count of a column,
// total × share cut toward zero, is an exact integer division: Count()
// gives it without going through floating point or text, so a full pool
// gives exactly 500 odd differences, not 499.
//
// The texts list the same shares, numbers separated by single blanks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace stats {

// Counts up to 10^8 are exact (the products stay within 64 bits).
struct ValueCounts {
  std::array<std::int64_t, 10> counts{};  // candidates whose value is 0 ... 9
  std::int64_t total = 0;                 // the pool's record count
};

// Positions in the lists (0-based).
struct DistributionEntry {
  // Both lists: 0-9 the values themselves, then their classes.
  static constexpr std::size_t kOdd = 10, kEven = 11, kBig = 12, kSmall = 13, kPrime = 14, kComposite = 15;
  // Sum-tail list only.
  static constexpr std::size_t kTailSmall = 16;   // tails 0-2 ("小")
  static constexpr std::size_t kTailMiddle = 17;  // tails 3-6 ("中")
  static constexpr std::size_t kTailBig = 18;     // tails 7-9 ("大")
  static constexpr std::size_t kTailMod3 = 19;    // + remainder 0, 1, 2
  static constexpr std::size_t kTailMod5 = 22;    // + remainder 0 ... 4
};

// Shares held as exact fractions numerator / denominator.
template <std::size_t N>
class ExactDistribution {
 public:
  static constexpr std::size_t kSize = N;

  ExactDistribution(const std::array<std::int64_t, N>& numerators, std::int64_t denominator, std::int64_t total)
      : numerators_(numerators), denominator_(denominator), total_(total) {}

  std::int64_t Numerator(std::size_t k) const { return numerators_[k]; }
  std::int64_t Denominator() const { return denominator_; }
  double Share(std::size_t k) const { return static_cast<double>(numerators_[k]) / static_cast<double>(denominator_); }

  // total × share(k) / divisor, cut toward zero, in exact integer
  // arithmetic. 0 for an empty pool or a divisor below 1.
  std::int64_t Count(std::size_t k, std::int64_t divisor = 1) const {
    if (total_ <= 0 || divisor < 1) return 0;
    // total × n / total² = n / total.
    return numerators_[k] / (total_ * divisor);
  }

 private:
  std::array<std::int64_t, N> numerators_;
  std::int64_t denominator_;  // total², or 1 for an empty pool
  std::int64_t total_;
};

using DifferenceDistribution = ExactDistribution<16>;
using SumTailDistribution = ExactDistribution<27>;

// q_d, the share of pairs of draws whose values differ by d, then odd,
// even, big (5-9), small (0-4), prime (1 2 3 5 7) and composite d. The
// classes "odd", "big" and "composite" are the complements 1 - even,
// 1 - small, 1 - prime. With an empty pool every share is 0 and the
// complements are 1.
DifferenceDistribution DeriveDifferenceDistribution(const ValueCounts& values);

// t_d, the share of pairs whose sum ends in d, then the same six classes,
// then the size classes 0-2, 3-6, 7-9, the remainders mod 3 and mod 5.
SumTailDistribution DeriveSumTailDistribution(const ValueCounts& values);

// The lists as text: 16 or 27 numbers joined by single blanks. Values and
// the totals even, small and prime are written with at most 6 significant
// digits, the complements and the sums of the sum-tail classes with at
// most 13.
std::string FormatDistribution(const DifferenceDistribution& distribution);
std::string FormatDistribution(const SumTailDistribution& distribution);

std::string ComputeDifferenceDistribution(const ValueCounts& values);
std::string ComputeSumTailDistribution(const ValueCounts& values);

}  // namespace stats
