// "跨 散 度": per draw its span (largest minus smallest digit) with the
// span's odd/even, big/small and prime/composite class, three features of
// the two span-end digits, the span difference to the draw before with its
// classes, and the dispersion (middle minus smallest sorted digit) with its
// classes.
//
// The first record of the history has no draw before it, so it has no span
// difference: its row leaves the sixteen difference columns unmarked and the
// statistics count it as a miss in all of them, so that what the user sees
// and what the summary rows count agree.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/distributions.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"

namespace stats {

namespace {


constexpr int kSpanColumn = 2;

// First grid columns of the groups.
constexpr int kSpanValues = 3;
constexpr int kSpanShape = 13;  // 奇 偶 大 小 质 合
constexpr int kSpanEnds = 19;   // parities 19-22, order 23-24, positions 25-27
constexpr int kDifferenceValues = 28;
constexpr int kDifferenceShape = 38;
constexpr int kDispersionValues = 44;
constexpr int kDispersionShape = 54;

// Statistic columns (0-based) of the three families.
constexpr int kSpanFamily = 0, kSpanFamilyColumns = 25;
constexpr int kDifferenceFamily = 25, kDifferenceColumns = 16;
constexpr int kDispersionFamily = 41, kDispersionColumns = 16;

// Span-end features: (kind, first column, count) in column order.
struct SpanEndBlock {
  int kind, first, count;
};
constexpr SpanEndBlock kSpanEndBlocks[] = {{2, kSpanEnds, 4}, {1, kSpanEnds + 4, 2}, {3, kSpanEnds + 6, 3}};

std::vector<std::string_view> NumberLabels() {
  std::vector<std::string_view> labels;
  for (int v = 0; v < 10; ++v) labels.push_back(SmallNumberText(v));
  return labels;
}

const std::vector<std::string_view> kShapeLabels = {labels::kOdd,  labels::kEven,  labels::kBig,
                                                    labels::kSmall, labels::kPrime, labels::kComposite};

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

// The walk's keys. The span and dispersion families see a draw, and a pool
// number, as its position digits (0-999). The difference family sees a draw
// as its span difference 0-9 (none for the first record); a pool number,
// which has no draw before it, as 10 + its span, so that the pool pass
// counts the spans from which the difference counts follow.
int DrawIndex(const DrawContext& draw) { return PositionIndex(draw.number); }
int PoolIndex(std::string_view number) { return PositionIndex(number); }

constexpr int kPoolSpanKey = 10;
// The span of every position index, so that a draw's difference costs two
// lookups (the span does not depend on the order of the digits, so the
// sorted digits of the draw before give its span as well).
const std::array<signed char, 1000>& SpansOfIndexes() {
  static const std::array<signed char, 1000> spans = [] {
    std::array<signed char, 1000> out{};
    for (std::size_t index = 0; index < out.size(); ++index) {
      out[index] = static_cast<signed char>(GetSpan(IndexNumber(static_cast<int>(index))));
    }
    return out;
  }();
  return spans;
}
int DrawDifference(const DrawContext& draw) {
  if (draw.previous == "a") return -1;
  const std::array<signed char, 1000>& spans = SpansOfIndexes();
  return std::abs(spans[static_cast<std::size_t>(PositionIndex(draw.previous))] -
                  spans[static_cast<std::size_t>(PositionIndex(draw.number))]);
}
int PoolSpanKey(std::string_view number) { return kPoolSpanKey + GetSpan(number); }

template <int (*Value)(std::string_view), BlockLabel Label>
std::string_view IndexLabel(int index) {
  return Label(Value(IndexNumber(index)));
}
int SpanOf(std::string_view number) { return GetSpan(number); }
std::string_view BigSmall(int value) { return GetDigitBigSmall(value); }
std::string_view Prime(int value) { return GetPrimeComposite(value); }
int DispersionOf(std::string_view number) { return GetDispersion(number); }
template <int Kind>
std::string_view SpanEndLabel(int index) {
  return GetSpanEndFeature(IndexNumber(index), Kind);
}

// Key 0-9: the difference, labelled in all four blocks; key 10-19: a pool
// number's span, labelled in the value block only.
std::string_view DifferenceValueLabel(int key) { return SmallNumberText(key % kPoolSpanKey); }
template <BlockLabel Label>
std::string_view DifferenceClassLabel(int key) {
  return key < kPoolSpanKey ? Label(key) : std::string_view();
}

// The pool pass counted the spans c_0 ... c_9 (the value columns); the
// theoretical counts of the difference columns are those of two
// independent draws from that distribution, in exact integer arithmetic.
void DeriveDifferenceCounts(std::span<long long> counts, long long pool_size) {
  ValueCounts spans;
  for (std::size_t v = 0; v < spans.counts.size(); ++v) spans.counts[v] = counts[v];
  spans.total = pool_size;
  const DifferenceDistribution q = DeriveDifferenceDistribution(spans);
  for (std::size_t k = 0; k < DifferenceDistribution::kSize; ++k) counts[k] = q.Count(k);
}

}  // namespace

void BuildSpanTableHeader(TableContext& table) {
  grid::GridModel& g = *table.grid;
  const int last_row = g.RowCount() - 1;
  g.SetColumnCount(kSpanTableColumns);
  g.WriteCell(0, kSpanColumn, "跨度");
  const std::vector<std::string_view> digits = NumberLabels();
  LayOutColumnGroup(g, {kSpanValues, "跨 度 分 布", digits, 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kSpanShape, "形 态", kShapeLabels, 20, kGridBandColour});
  g.SetBackColour(2, kSpanShape + 2, last_row, kSpanShape + 3, kGridBandColourLight);
  LayOutColumnGroup(g, {kSpanEnds,
                        "跨 度 定 位 形 态",
                        {"奇奇", "偶偶", "奇偶", "偶奇", "高低", "低高", "百十", "十个", "百个"},
                        36,
                        kGridBandColourLight});
  g.SetBackColour(2, kSpanEnds + 4, last_row, kSpanEnds + 5, kGridBandColour);
  LayOutColumnGroup(g, {kDifferenceValues, "跨  度  差", digits, 20, kGridBandColour});
  LayOutColumnGroup(g, {kDifferenceShape, "差 形 态", kShapeLabels, 22, kGridBandColourLight});
  g.SetBackColour(2, kDifferenceShape + 2, last_row, kDifferenceShape + 3, kGridBandColour);
  LayOutColumnGroup(g, {kDispersionValues, "散  度  分  布", digits, 20, kGridBandColour});
  LayOutColumnGroup(g, {kDispersionShape, "形   态", kShapeLabels, 22, kGridBandColourLight});
  g.SetBackColour(2, kDispersionShape + 2, last_row, kDispersionShape + 3, kGridBandColour);
}

void FillSpanTableRows(TableContext& table) {
  if (table.StopRequested()) return;
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number,
                               std::optional<std::string_view> previous) {
    const int s = GetSpan(number);
    g.WriteCell(row, kSpanColumn, s);
    MarkCell(g, row, kSpanValues + s, SmallNumberText(s));
    MarkShape(g, row, kSpanShape, s);
    // A triple has no span ends: its empty feature matches no label.
    for (const SpanEndBlock& block : kSpanEndBlocks) {
      MarkColumnLabelled(g, row, block.first, block.count, GetSpanEndFeature(number, block.kind), kMarkYellow);
    }
    // The difference needs the draw before; record 1 has none.
    if (previous) {
      const int d = std::abs(s - GetSpan(*previous));
      MarkCell(g, row, kDifferenceValues + d, SmallNumberText(d));
      MarkShape(g, row, kDifferenceShape, d);
    }
    const int p = GetDispersion(number);
    MarkCell(g, row, kDispersionValues + p, SmallNumberText(p));
    MarkShape(g, row, kDispersionShape, p);
  });
}

BuildResult ComputeSpanTableStatistics(TableContext& table) {
  std::vector<StatGroup> groups;
  groups.push_back(Columns(kSpanFamily, kSpanFamilyColumns,
                           MakeValueRule<DrawIndex, PoolIndex, true>(1000, {
                                                                         {10, IndexLabel<SpanOf, DecimalLabel>},
                                                                         {2, IndexLabel<SpanOf, GetOddEven>},
                                                                         {2, IndexLabel<SpanOf, GetDigitBigSmall>},
                                                                         {2, IndexLabel<SpanOf, GetPrimeComposite>},
                                                                         {4, SpanEndLabel<2>},
                                                                         {2, SpanEndLabel<1>},
                                                                         {3, SpanEndLabel<3>},
                                                                     })));
  StatGroup difference =
      Columns(kDifferenceFamily, kDifferenceColumns,
              MakeValueRule<DrawDifference, PoolSpanKey>(2 * kPoolSpanKey,
                                                         {
                                                             {10, DifferenceValueLabel},
                                                             {2, DifferenceClassLabel<GetOddEven>},
                                                             {2, DifferenceClassLabel<GetDigitBigSmall>},
                                                             {2, DifferenceClassLabel<GetPrimeComposite>},
                                                         }));
  difference.derive_counts = DeriveDifferenceCounts;
  groups.push_back(std::move(difference));
  groups.push_back(Columns(kDispersionFamily, kDispersionColumns,
                           MakeValueRule<DrawIndex, PoolIndex, true>(1000, {
                                                                         {10, IndexLabel<DispersionOf, DecimalLabel>},
                                                                         {2, IndexLabel<DispersionOf, GetOddEven>},
                                                                         {2, IndexLabel<DispersionOf, BigSmall>},
                                                                         {2, IndexLabel<DispersionOf, Prime>},
                                                                     })));
  // Once the pool counts are done, the summary rows are written to the end.
  WalkOptions options;
  options.test_stop_in_summary = false;
  return ComputeTableStatistics(table.Walk(3), groups, options);
}

}  // namespace stats
