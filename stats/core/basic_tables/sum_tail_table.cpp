// "和 尾 表": per draw its sum tail and, in 70 columns, three families of
// values: the tail itself with its classes, the tail difference to the draw
// before with its classes, and the last digit of the tail sum with the draw
// before with the tail's classes.
//
// The first record of the history has no draw before it, so it has no
// difference and no tail sum: its row leaves both families unmarked and the
// statistics count it as a miss in all their columns, so that what the user
// sees and what the summary rows count agree.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/distributions.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"

namespace stats {

namespace {

// Columns (0-based, within the table's one group) of the three families.
constexpr int kOwnFamily = 0;
constexpr int kDifferenceFamily = 27, kDifferenceColumns = 16;
constexpr int kTailSumFamily = 43, kTailSumColumns = 27;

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

// The sum tail of each index 0-999, made when compiled: the walk keys
// every draw by two of them.
constexpr std::array<std::int8_t, 1000> kSumTails = [] {
  std::array<std::int8_t, 1000> out{};
  for (int i = 0; i < 1000; ++i)
    out[static_cast<std::size_t>(i)] = static_cast<std::int8_t>((i / 100 + i / 10 % 10 + i % 10) % 10);
  return out;
}();

// The sum tail of a number, from its index (0-999) when the walk knows it.
int SumTailOf(std::string_view number, int index) {
  return index >= 0 ? kSumTails[static_cast<std::size_t>(index)] : GetSumTail(number);
}
int DrawKey(const DrawContext& draw) {
  const int previous =
      draw.previous_index < 0 && draw.previous == "a" ? kNoPrevious : SumTailOf(draw.previous, draw.previous_index);
  return KeyOf(previous, SumTailOf(draw.number, draw.index));
}
int NumbersKey(int number, int before) {
  return KeyOf(before < 0 ? kNoPrevious : kSumTails[static_cast<std::size_t>(before)],
               kSumTails[static_cast<std::size_t>(number)]);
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
  static_assert(DifferenceDistribution::kSize == kDifferenceColumns);
  for (std::size_t k = 0; k < DifferenceDistribution::kSize; ++k) counts[kDifferenceFamily + k] = q.Count(k);
  const SumTailDistribution t = DeriveSumTailDistribution(tails);
  for (std::size_t k = 0; k < kTailSumEntries.size(); ++k) counts[kTailSumFamily + k] = t.Count(kTailSumEntries[k]);
}

grid::ColourRef OtherBand(grid::ColourRef band) {
  return band == kGridBandColour ? kGridBandColourLight : kGridBandColour;
}

// The blocks of the table's one group, laid in order: each with its
// header labels and the classes of the key part its columns are hit by, so
// that the two cannot drift apart; and where their bands change within a
// block.
struct SumTailColumns {
  std::vector<ColumnBlock> blocks;
  std::vector<ValueBlock> classes;
  std::vector<BandStretch> bands;
  int columns = 0;

  void Add(std::string title, std::vector<std::string> labels, int width, grid::ColourRef band,
           std::initializer_list<ValueBlock> label_classes) {
    columns += static_cast<int>(labels.size());
    blocks.push_back({std::move(title), std::move(labels), width, band});
    classes.insert(classes.end(), label_classes);
  }
  // The part's values 0-9.
  template <int (*Part)(int key)>
  void AddValues(std::string title, grid::ColourRef band) {
    Add(std::move(title), NumberLabels(10), 20, band, {{10, PartLabel<Part, DecimalLabel>}});
  }
  // 奇 偶 大 小 质 合, its big/small pair on the other band.
  template <int (*Part)(int key)>
  void AddShape(std::string title, int width, grid::ColourRef band) {
    bands.push_back({columns + 2, 2, OtherBand(band)});
    Add(std::move(title),
        TextLabels({labels::kOdd, labels::kEven, labels::kBig, labels::kSmall, labels::kPrime, labels::kComposite}),
        width, band,
        {{2, PartLabel<Part, GetOddEven>},
         {2, PartLabel<Part, GetDigitBigSmall>},
         {2, PartLabel<Part, GetPrimeComposite>}});
  }
  template <int (*Part)(int key), int Divisor>
  void AddRemainders(std::string title, grid::ColourRef band) {
    Add(std::move(title), NumberLabels(Divisor), 20, band, {{Divisor, PartLabel<Part, RemainderLabel<Divisor>>}});
  }
  // 大 中 小
  template <int (*Part)(int key)>
  void AddSize(grid::ColourRef band) {
    Add("大中小", TextLabels({labels::kBig, labels::kMiddle, labels::kSmall}), 22, band,
        {{3, PartLabel<Part, GetDigitBigMiddleSmall>}});
  }
};

void WriteTail(grid::GridModel& g, int row, int column, std::string_view number) {
  g.WriteCell(row, column, GetSumTail(number));
}

TableDeclaration DeclareSumTailTable(const TableContext&) {
  constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  SumTailColumns columns;
  // the draw's own tail
  columns.AddValues<TailOf>("和  尾  分  布", L);
  columns.AddShape<TailOf>("形  态", 22, D);
  columns.AddRemainders<TailOf, 3>("除三余", L);
  columns.AddRemainders<TailOf, 5>("除五余", D);
  columns.AddSize<TailOf>(L);
  // the difference to the draw before
  columns.AddValues<DifferenceOf>("和  尾  差", D);
  columns.AddShape<DifferenceOf>("差 形 态", 20, L);
  // the tail sum with the draw before
  columns.AddValues<TailSumOf>("和  尾  合  分  布", D);
  columns.AddShape<TailSumOf>("形  态", 22, L);
  columns.AddSize<TailSumOf>(D);
  columns.AddRemainders<TailSumOf, 3>("除三余", L);
  columns.AddRemainders<TailSumOf, 5>("除五余", D);

  TableDeclaration table;
  // The tail column keeps the grid's width until the layout is finished.
  table.value = {"和尾", grid::kDefaultColumnWidth, WriteTail};
  // One group over the 70 columns, one key per draw.
  DeclaredGroup all = Group(std::move(columns.blocks),
                            MakeValueRule<DrawKey, PoolKey, false, NumbersKey>(kKeys, std::move(columns.classes)));
  all.statistics.derive_counts = DeriveDrawPairCounts;
  table.groups.push_back(std::move(all));
  table.bands = std::move(columns.bands);
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(SumTailTable, DeclareSumTailTable)

}  // namespace stats
