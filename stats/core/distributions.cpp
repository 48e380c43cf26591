/*
 * Turns the per-value counts of a pool into integer numerators over one shared denominator, and
 * those into text. Both derivations fill entries 0-9 first and pass them to FillClasses; the
 * sum-tail one then builds entries 16-26 from the same ten numerators. Shares become floating
 * point only when Format asks for them.
 */
#include "stats/core/distributions.hpp"

#include "platform/text/number_format.hpp"

namespace stats {

namespace {

using Entry = DistributionEntry;

// 1 for an empty pool keeps Share() from dividing by zero.
std::int64_t Denominator(const ValueCounts& values) { return values.total > 0 ? values.total * values.total : 1; }

// Entries 10-15 from the ten value numerators w.
template <std::size_t N>
void FillClasses(std::array<std::int64_t, N>& n, std::int64_t denominator) {
  // Needs n[0] to n[9] complete: the complements are subtracted from the denominator, not summed
  // from their own entries.
  const std::int64_t even = n[0] + n[2] + n[4] + n[6] + n[8];
  const std::int64_t small = n[0] + n[1] + n[2] + n[3] + n[4];
  const std::int64_t prime = n[1] + n[2] + n[3] + n[5] + n[7];
  n[Entry::kOdd] = denominator - even;
  n[Entry::kEven] = even;
  n[Entry::kBig] = denominator - small;
  n[Entry::kSmall] = small;
  n[Entry::kPrime] = prime;
  n[Entry::kComposite] = denominator - prime;
}

// Which entries are written with 13 significant digits rather than 6.
bool IsWideEntry(std::size_t k) {
  return k == Entry::kOdd || k == Entry::kBig || k == Entry::kComposite || k >= Entry::kTailSmall;
}

template <std::size_t N>
std::string Format(const ExactDistribution<N>& distribution) {
  std::string out;
  out.reserve(N * 8);
  for (std::size_t k = 0; k < N; ++k) {
    if (k > 0) out += ' ';
    out += text::FormatNumber(distribution.Share(k), IsWideEntry(k) ? 13 : 6);
  }
  return out;
}

}  // namespace

DifferenceDistribution DeriveDifferenceDistribution(const ValueCounts& values) {
  const auto& c = values.counts;
  std::array<std::int64_t, 16> n{};
  for (std::size_t v = 0; v < 10; ++v) n[0] += c[v] * c[v];
  for (std::size_t d = 1; d < 10; ++d) {
    // A difference above 0 arises from two ordered pairs, (v, v + d) and (v + d, v), hence the
    // factor 2: with 100 per value, d = 1 gives 9 × 2 × 10000 = 180000 of 1000000.
    for (std::size_t v = 0; v + d < 10; ++v) n[d] += 2 * c[v] * c[v + d];
  }
  const std::int64_t denominator = Denominator(values);
  FillClasses(n, denominator);
  return DifferenceDistribution(n, denominator, values.total);
}

SumTailDistribution DeriveSumTailDistribution(const ValueCounts& values) {
  const auto& c = values.counts;
  std::array<std::int64_t, 27> n{};
  for (std::size_t k = 0; k < 10; ++k) {
    // k and l run over every ordered pair, so no doubling is needed here.
    for (std::size_t l = 0; l < 10; ++l) n[(k + l) % 10] += c[k] * c[l];
  }
  const std::int64_t denominator = Denominator(values);
  FillClasses(n, denominator);
  n[Entry::kTailSmall] = n[0] + n[1] + n[2];
  n[Entry::kTailMiddle] = n[3] + n[4] + n[5] + n[6];
  n[Entry::kTailBig] = n[7] + n[8] + n[9];
  for (std::size_t tail = 0; tail < 10; ++tail) {
    // Tail 7 adds to entry 19 + 1 and to entry 22 + 2.
    n[Entry::kTailMod3 + tail % 3] += n[tail];
    n[Entry::kTailMod5 + tail % 5] += n[tail];
  }
  return SumTailDistribution(n, denominator, values.total);
}

std::string FormatDistribution(const DifferenceDistribution& distribution) { return Format(distribution); }
std::string FormatDistribution(const SumTailDistribution& distribution) { return Format(distribution); }

std::string ComputeDifferenceDistribution(const ValueCounts& values) {
  return FormatDistribution(DeriveDifferenceDistribution(values));
}

std::string ComputeSumTailDistribution(const ValueCounts& values) {
  return FormatDistribution(DeriveSumTailDistribution(values));
}

}  // namespace stats
