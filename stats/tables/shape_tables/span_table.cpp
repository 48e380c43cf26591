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

#include <array>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/core/digits.hpp"
#include "stats/core/distributions.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"

namespace stats {

namespace {

// The difference family sees a draw as its span difference 0-9 (none for
// the first record); a pool number, which has no draw before it, as 10 +
// its span, so that the pool pass counts the spans from which the
// difference counts follow. The other families see a draw, and a pool
// number, as its position digits (0-999).
constexpr int kPoolSpanKey = 10;
// The span of every position index, so that a draw's difference costs two
// lookups (the span does not depend on the order of the digits, so the
// sorted digits of the draw before give its span as well). Made by the
// compiler: the walk looks it up twice a draw.
constexpr std::array<signed char, 1000> kSpansOfIndexes = [] {
  std::array<signed char, 1000> out{};
  for (int index = 0; index < 1000; ++index) {
    const int h = index / 100, t = index / 10 % 10, u = index % 10;
    out[static_cast<std::size_t>(index)] = static_cast<signed char>(std::max({h, t, u}) - std::min({h, t, u}));
  }
  return out;
}();
const std::array<signed char, 1000>& SpansOfIndexes() { return kSpansOfIndexes; }
int DrawDifference(const DrawContext& draw) {
  if (draw.previous == "a") return -1;
  const std::array<signed char, 1000>& spans = SpansOfIndexes();
  // The walk hands over the indexes it knows; other callers, the texts.
  const int previous = draw.previous_index >= 0 ? draw.previous_index : PositionIndex(draw.previous);
  const int number = draw.index >= 0 ? draw.index : PositionIndex(draw.number);
  return std::abs(spans[static_cast<std::size_t>(previous)] - spans[static_cast<std::size_t>(number)]);
}
int NumbersDifference(int number, int before) {
  if (before < 0) return -1;
  const std::array<signed char, 1000>& spans = SpansOfIndexes();
  return std::abs(spans[static_cast<std::size_t>(before)] - spans[static_cast<std::size_t>(number)]);
}
int PoolSpanKey(std::string_view number) { return kPoolSpanKey + GetSpan(number); }

// Key 0-9: the difference, labelled in all four blocks; key 10-19: a pool
// number's span, labelled in the value block only.
std::string_view DifferenceValueLabel(int key) { return SmallNumberText(key % kPoolSpanKey); }
template <BlockLabel Label>
std::string_view DifferenceClassLabel(int key) {
  return key < kPoolSpanKey ? Label(key) : std::string_view();
}

template <int Kind>
std::string_view SpanEndLabel(int index) {
  return GetSpanEndFeature(IndexNumber(index), Kind);
}

// The classes of a value 0-9 of the position digits (the span, the
// dispersion) in the blocks of its family: the value, then its 奇 偶 大 小
// 质 合.
template <int (*Value)(std::string_view)>
std::vector<ValueBlock> IndexValueClasses() {
  return {{10, IndexValueLabel<Value, DecimalLabel>},
          {2, IndexValueLabel<Value, GetOddEven>},
          {2, IndexValueLabel<Value, GetDigitBigSmall>},
          {2, IndexValueLabel<Value, GetPrimeComposite>}};
}

// A family's first two blocks: the values 0-9 on `band` and the 奇 偶 大 小
// 质 合 columns on `shape_band` (the other band), their 大 小 pair back on
// `band`.
struct ValueFamily {
  std::string values_title;
  grid::ColourRef band;
  std::string shape_title;
  grid::ColourRef shape_band;
  int shape_width;
};

// Adds a family as a group of `rule`, its value and shape blocks first and
// `more` after them.
DeclaredGroup& AddFamily(TableDeclaration& table, ValueFamily family, std::shared_ptr<ColumnRule> rule,
                         std::vector<ColumnBlock> more = {}) {
  const int first = table.StatisticColumnCount();
  std::vector<ColumnBlock> blocks = {
      {std::move(family.values_title), NumberLabels(10), 20, family.band},
      {std::move(family.shape_title),
       TextLabels({labels::kOdd, labels::kEven, labels::kBig, labels::kSmall, labels::kPrime, labels::kComposite}),
       family.shape_width, family.shape_band}};
  for (ColumnBlock& block : more) blocks.push_back(std::move(block));
  table.bands.push_back({first + 12, 2, family.band});  // 大 小, after the ten values and 奇 偶
  table.groups.push_back(Group(std::move(blocks), std::move(rule)));
  return table.groups.back();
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

void WriteSpan(grid::GridModel& g, int row, int column, std::string_view number) {
  g.WriteCell(row, column, GetSpan(number));
}

TableDeclaration DeclareSpanTable(const TableContext&) {
  constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  TableDeclaration table;
  // The span column keeps the grid's width until the layout is finished.
  table.value = {"跨度", grid::kDefaultColumnWidth, WriteSpan};

  // The span, its classes and the features of its two end digits (a triple
  // has no span ends: its empty feature matches no label).
  std::vector<ValueBlock> span = IndexValueClasses<GetSpan>();
  span.insert(span.end(), {{4, SpanEndLabel<2>}, {2, SpanEndLabel<1>}, {3, SpanEndLabel<3>}});
  const int span_ends = table.StatisticColumnCount() + 16;  // after the span's value and shape columns
  AddFamily(table, {"跨 度 分 布", L, "形 态", D, 20},
            MakeValueRule<DrawPositionIndex, PositionIndex, true>(1000, std::move(span)),
            {{"跨 度 定 位 形 态", TextLabels({"奇奇", "偶偶", "奇偶", "偶奇", "高低", "低高", "百十", "十个", "百个"}),
              36, L}});
  table.bands.push_back({span_ends + 4, 2, D});  // 高低 低高

  // The span difference to the draw before.
  DeclaredGroup& difference = AddFamily(table, {"跨  度  差", D, "差 形 态", L, 22},
                                        MakeValueRule<DrawDifference, PoolSpanKey, false, NumbersDifference>(
                                            2 * kPoolSpanKey, {{10, DifferenceValueLabel},
                                                               {2, DifferenceClassLabel<GetOddEven>},
                                                               {2, DifferenceClassLabel<GetDigitBigSmall>},
                                                               {2, DifferenceClassLabel<GetPrimeComposite>}}));
  difference.statistics.derive_counts = DeriveDifferenceCounts;

  // The dispersion and its classes.
  AddFamily(table, {"散  度  分  布", D, "形   态", L, 22},
            MakeValueRule<DrawPositionIndex, PositionIndex, true>(1000, IndexValueClasses<GetDispersion>()));

  // Once the pool counts are done, the summary rows are written to the end.
  table.walk.test_stop_in_summary = false;
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(SpanTable, DeclareSpanTable)

}  // namespace stats
