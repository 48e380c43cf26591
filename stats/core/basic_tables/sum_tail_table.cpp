// "和 尾 表": per draw its sum tail and, in 70 columns, three families of
// values: the tail itself with its classes, the tail difference to the draw
// before with its classes, and the last digit of the tail sum with the draw
// before with the tail's classes.
//
// The first record of the history has no draw before it, so it has no
// difference and no tail sum: its row leaves both families unmarked and the
// statistics count it as a miss in all their columns, so that what the user
// sees and what the summary rows count agree.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/distributions.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/labels.hpp"

namespace stats {

namespace {


constexpr int kTailColumn = 2;

// First grid columns of the groups.
constexpr int kTailValues = 3;
constexpr int kTailShape = 13;  // 奇 偶 大 小 质 合
constexpr int kTailMod3 = 19;
constexpr int kTailMod5 = 22;
constexpr int kTailSize = 27;  // 大 中 小
constexpr int kDifferenceValues = 30;
constexpr int kDifferenceShape = 40;
constexpr int kTailSumValues = 46;
constexpr int kTailSumShape = 56;
constexpr int kTailSumSize = 62;
constexpr int kTailSumMod3 = 65;
constexpr int kTailSumMod5 = 68;

// Statistic columns (0-based) of the three families.
constexpr int kOwnFamily = 0, kOwnColumns = 27;
constexpr int kDifferenceFamily = 27, kDifferenceColumns = 16;
constexpr int kTailSumFamily = 43, kTailSumColumns = 27;

std::vector<std::string_view> NumberLabels(int count) {
  std::vector<std::string_view> labels;
  for (int v = 0; v < count; ++v) labels.push_back(SmallNumberText(v));
  return labels;
}

const std::vector<std::string_view> kShapeLabels = {labels::kOdd,  labels::kEven,  labels::kBig,
                                                    labels::kSmall, labels::kPrime, labels::kComposite};
const std::vector<std::string_view> kSizeLabels = {labels::kBig, labels::kMiddle, labels::kSmall};

// The first label of each pair is the class of odd, big (5-9) and prime
// values, so a group of six starting at `first` is marked at first + 0 or
// 1, + 2 or 3, + 4 or 5.
void MarkShape(grid::GridModel& g, int row, int first, int value) {
  const std::string_view odd_even = GetOddEven(value);
  MarkCell(g, row, first + (odd_even == labels::kOdd ? 0 : 1), odd_even);
  const std::string_view big_small = GetDigitBigSmall(value);
  MarkCell(g, row, first + (big_small == labels::kBig ? 2 : 3), big_small);
  const std::string_view prime = GetPrimeComposite(value);
  MarkCell(g, row, first + (prime == labels::kPrime ? 4 : 5), prime);
}

void MarkSize(grid::GridModel& g, int row, int first, int value) {
  const std::string_view size = GetDigitBigMiddleSmall(value);
  const int offset = size == labels::kBig ? 0 : size == labels::kMiddle ? 1 : 2;
  MarkCell(g, row, first + offset, size);
}

// The walk sees a draw as the pair (tail of the draw before, tail), one key
// 0-109: (previous + 1) * 10 + tail, previous -1 for the first record, which
// has no draw before it. A pool number is a tail without a previous one.
constexpr int kNoPrevious = -1;
constexpr int kKeys = 110;

int KeyOf(int previous, int tail) { return (previous + 1) * 10 + tail; }
int TailOf(int key) { return key % 10; }
int DifferenceOf(int key) {
  const int previous = key / 10 - 1;
  return previous == kNoPrevious ? -1 : std::abs(previous - TailOf(key));
}
int TailSumOf(int key) {
  const int previous = key / 10 - 1;
  return previous == kNoPrevious ? -1 : (previous + TailOf(key)) % 10;
}

int DrawKey(const DrawContext& draw) {
  const int previous = draw.previous == "a" ? kNoPrevious : GetSumTail(draw.previous);
  return KeyOf(previous, GetSumTail(draw.number));
}
int PoolKey(std::string_view number) { return KeyOf(kNoPrevious, GetSumTail(number)); }

// A block label of one part of the key; no label where the part is missing.
template <int (*Part)(int key), BlockLabel Label>
std::string_view PartLabel(int key) {
  const int value = Part(key);
  return value < 0 ? std::string_view() : Label(value);
}

// The tail-sum columns in order and the sum-tail distribution's entry for
// each: the values, the six classes, then the size classes in the table's
// order 大 中 小 (the list's 7-9, 3-6, 0-2), the remainders mod 3 and mod 5.
constexpr std::array<std::size_t, kTailSumColumns> kTailSumEntries = [] {
  std::array<std::size_t, kTailSumColumns> entries{};
  std::size_t k = 0;
  for (std::size_t e = 0; e <= DistributionEntry::kComposite; ++e) entries[k++] = e;
  entries[k++] = DistributionEntry::kTailBig;
  entries[k++] = DistributionEntry::kTailMiddle;
  entries[k++] = DistributionEntry::kTailSmall;
  for (std::size_t r = 0; r < 3; ++r) entries[k++] = DistributionEntry::kTailMod3 + r;
  for (std::size_t r = 0; r < 5; ++r) entries[k++] = DistributionEntry::kTailMod5 + r;
  return entries;
}();

// No pool number has a draw before it: the counts of the difference and
// tail-sum columns follow from the pool's tail counts (the first ten own
// columns, whose labels are the tails 0-9) for two independent draws, in
// exact integer arithmetic.
void DeriveDrawPairCounts(std::span<long long> counts, long long pool_size) {
  ValueCounts tails;
  for (std::size_t v = 0; v < tails.counts.size(); ++v) tails.counts[v] = counts[kOwnFamily + v];
  tails.total = pool_size;
  const DifferenceDistribution q = DeriveDifferenceDistribution(tails);
  for (std::size_t k = 0; k < DifferenceDistribution::kSize; ++k) counts[kDifferenceFamily + k] = q.Count(k);
  const SumTailDistribution t = DeriveSumTailDistribution(tails);
  for (std::size_t k = 0; k < kTailSumEntries.size(); ++k) counts[kTailSumFamily + k] = t.Count(kTailSumEntries[k]);
}

}  // namespace

void BuildSumTailTableHeader(TableContext& table) {
  grid::GridModel& g = *table.grid;
  const int last_row = g.RowCount() - 1;
  g.SetColumnCount(kSumTailTableColumns);
  g.WriteCell(0, kTailColumn, "和尾");
  const std::vector<std::string_view> digits = NumberLabels(10);
  LayOutColumnGroup(g, {kTailValues, "和  尾  分  布", digits, 20, kGridBandColourLight});
  for (int c = kTailShape; c < kTailShape + 6; ++c) g.SetColumnWidth(c, 22);
  if (table.StopRequested()) return;
  LayOutColumnGroup(g, {kTailShape, "形  态", kShapeLabels, 22, kGridBandColour});
  g.SetBackColour(2, kTailShape + 2, last_row, kTailShape + 3, kGridBandColourLight);
  LayOutColumnGroup(g, {kTailMod3, "除三余", NumberLabels(3), 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kTailMod5, "除五余", NumberLabels(5), 20, kGridBandColour});
  LayOutColumnGroup(g, {kTailSize, "大中小", kSizeLabels, 22, kGridBandColourLight});
  LayOutColumnGroup(g, {kDifferenceValues, "和  尾  差", digits, 20, kGridBandColour});
  LayOutColumnGroup(g, {kDifferenceShape, "差 形 态", kShapeLabels, 20, kGridBandColourLight});
  g.SetBackColour(2, kDifferenceShape + 2, last_row, kDifferenceShape + 3, kGridBandColour);
  LayOutColumnGroup(g, {kTailSumValues, "和  尾  合  分  布", digits, 20, kGridBandColour});
  LayOutColumnGroup(g, {kTailSumShape, "形  态", kShapeLabels, 22, kGridBandColourLight});
  g.SetBackColour(2, kTailSumShape + 2, last_row, kTailSumShape + 3, kGridBandColour);
  LayOutColumnGroup(g, {kTailSumSize, "大中小", kSizeLabels, 22, kGridBandColour});
  LayOutColumnGroup(g, {kTailSumMod3, "除三余", NumberLabels(3), 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kTailSumMod5, "除五余", NumberLabels(5), 20, kGridBandColour});
}

void FillSumTailTableRows(TableContext& table) {
  if (table.StopRequested()) return;
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number,
                               std::optional<std::string_view> previous) {
    const int t = GetSumTail(number);
    g.WriteCell(row, kTailColumn, t);

    MarkCell(g, row, kTailValues + t, SmallNumberText(t));
    MarkShape(g, row, kTailShape, t);
    MarkCell(g, row, kTailMod3 + t % 3, SmallNumberText(t % 3));
    MarkCell(g, row, kTailMod5 + t % 5, SmallNumberText(t % 5));
    MarkSize(g, row, kTailSize, t);
    // The difference and the tail sum need the draw before; record 1 has none.
    if (previous) {
      const int p = GetSumTail(*previous);
      const int d = std::abs(p - t);
      const int s = (p + t) % 10;
      MarkCell(g, row, kDifferenceValues + d, SmallNumberText(d));
      MarkShape(g, row, kDifferenceShape, d);
      MarkCell(g, row, kTailSumValues + s, SmallNumberText(s));
      MarkShape(g, row, kTailSumShape, s);
      MarkSize(g, row, kTailSumSize, s);
      MarkCell(g, row, kTailSumMod3 + s % 3, SmallNumberText(s % 3));
      MarkCell(g, row, kTailSumMod5 + s % 5, SmallNumberText(s % 5));
    }
  });
}

BuildResult ComputeSumTailTableStatistics(TableContext& table) {
  // One group over the 70 columns, one key per draw.
  StatGroup all = Columns(kOwnFamily, kOwnColumns + kDifferenceColumns + kTailSumColumns,
                          MakeValueRule<DrawKey, PoolKey>(kKeys, {
                                                                     // the draw's own tail
                                                                     {10, PartLabel<TailOf, DecimalLabel>},
                                                                     {2, PartLabel<TailOf, GetOddEven>},
                                                                     {2, PartLabel<TailOf, GetDigitBigSmall>},
                                                                     {2, PartLabel<TailOf, GetPrimeComposite>},
                                                                     {3, PartLabel<TailOf, RemainderLabel<3>>},
                                                                     {5, PartLabel<TailOf, RemainderLabel<5>>},
                                                                     {3, PartLabel<TailOf, GetDigitBigMiddleSmall>},
                                                                     // the difference to the draw before
                                                                     {10, PartLabel<DifferenceOf, DecimalLabel>},
                                                                     {2, PartLabel<DifferenceOf, GetOddEven>},
                                                                     {2, PartLabel<DifferenceOf, GetDigitBigSmall>},
                                                                     {2, PartLabel<DifferenceOf, GetPrimeComposite>},
                                                                     // the tail sum with the draw before
                                                                     {10, PartLabel<TailSumOf, DecimalLabel>},
                                                                     {2, PartLabel<TailSumOf, GetOddEven>},
                                                                     {2, PartLabel<TailSumOf, GetDigitBigSmall>},
                                                                     {2, PartLabel<TailSumOf, GetPrimeComposite>},
                                                                     {3, PartLabel<TailSumOf, GetDigitBigMiddleSmall>},
                                                                     {3, PartLabel<TailSumOf, RemainderLabel<3>>},
                                                                     {5, PartLabel<TailSumOf, RemainderLabel<5>>},
                                                                 }));
  all.derive_counts = DeriveDrawPairCounts;
  std::vector<StatGroup> groups;
  groups.push_back(std::move(all));
  return ComputeTableStatistics(table.Walk(3), groups);
}

}  // namespace stats
