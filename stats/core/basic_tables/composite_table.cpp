// "综 合 表": per draw its group type and, in 51 columns, the digit of each
// position, the digits it holds, its consecutive class, how many digits it
// repeats from the draw before, the offset of its middle digit and its
// group type; five forecast rows below the draws.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"

namespace stats {

namespace {

// The repeat columns 重号: how many digits a draw repeats from the draw
// before, found by its label. They need the draw before, and so have no pool
// count; a draw's key is its column, so that the walk asks once per column.
class RepeatColumnsRule final : public ColumnRule {
 public:
  static constexpr int kRepeatCount = 3;

  void Prepare(std::span<const std::string_view> labels) override {
    repeat_.Prepare(labels);
    for (std::size_t c = 0; c < kRepeatClasses.size(); ++c) column_of_class_[c] = repeat_.Find(kRepeatClasses[c]);
  }
  int Hits(const DrawContext& draw, HitBuffer out) const override {
    const int repeat = repeat_.Find(GetRepeatClass(draw.previous, draw.number));
    if (repeat < 0) return 0;
    out[0] = repeat;
    return 1;
  }
  int PoolHits(std::string_view, HitBuffer) const override { return 0; }
  int HitKeyCount() const override { return kRepeatCount + 1; }
  int HitKey(const DrawContext& draw) const override { return RepeatColumn(draw) + 1; }
  // The same from the numbers: those of a number and of its sorted digits
  // hold the same digits.
  // Each draw's digit set is the next draw's set before.
  void HitKeys(const NumberedDraws& draws, std::span<int> keys) const override {
    const std::size_t n = draws.size();
    if (n == 0) return;
    const std::array<std::uint8_t, 1000>& sets = DigitSets();
    const std::uint8_t* const classes = ClassesOfSets().data();
    const std::array<int, kRepeatClasses.size()> key_of_class = {column_of_class_[0] + 1, column_of_class_[1] + 1,
                                                                 column_of_class_[2] + 1};
    std::size_t i = 0;
    std::size_t set_before = 0;
    if (draws.NumberBefore(0) < 0) {
      keys[0] = HitKey(draws[0]);
      i = 1;
    }
    if (i < n) set_before = sets[static_cast<std::size_t>(i == 0 ? draws.NumberBefore(0) : draws.Number(0))];
    for (; i < n; ++i) {
      const std::size_t set = sets[static_cast<std::size_t>(draws.Number(i))];
      keys[i] = key_of_class[classes[set_before * kDigitSets + set]];
      set_before = set;
    }
  }

 private:
  // The repeat column of a draw, -1 for none. It follows from the digits
  // the two numbers hold, whatever their order: given the walk's numbers,
  // it is worked out once per pair of digit sets.
  int RepeatColumn(const DrawContext& draw) const {
    if (draw.index < 0 || draw.previous_index < 0) return repeat_.Find(GetRepeatClass(draw.previous, draw.number));
    const std::array<std::uint8_t, 1000>& sets = DigitSets();
    return RepeatOfSets(sets[static_cast<std::size_t>(draw.previous_index)],
                        sets[static_cast<std::size_t>(draw.index)]);
  }
  // The repeat column of a draw whose digit set is `number` after one of
  // set `before`.
  int RepeatOfSets(std::uint8_t before, std::uint8_t number) const {
    return column_of_class_[ClassesOfSets()[before * kDigitSets + number]];
  }
  static constexpr std::size_t kDigitSets = kDigitSetCount;
  static const std::array<std::uint8_t, 1000>& DigitSets() { return DigitSetsOfIndexes(); }
  static constexpr std::array<std::string_view, 3> kRepeatClasses = {labels::kNoRepeat, labels::kOneRepeat,
                                                                     labels::kTwoRepeats};
  // Per pair of digit sets (the set before first), the repeat class of a
  // draw of the second after one of the first, as an index into
  // kRepeatClasses: worked out once for the process, from a number of each set.
  static const std::vector<std::uint8_t>& ClassesOfSets() {
    static const std::vector<std::uint8_t> classes = [] {
      std::vector<std::uint8_t> out(kDigitSets * kDigitSets, 0);
      std::array<int, kDigitSets> number_of_set{};
      for (int n = 999; n >= 0; --n) number_of_set[DigitSets()[static_cast<std::size_t>(n)]] = n;
      for (std::size_t b = 0; b < kDigitSets; ++b) {
        const InlineText<3> before = IndexNumber(number_of_set[b]);
        for (std::size_t a = 0; a < kDigitSets; ++a) {
          const std::string_view found = GetRepeatClass(before, IndexNumber(number_of_set[a]));
          const auto c = std::find(kRepeatClasses.begin(), kRepeatClasses.end(), found) - kRepeatClasses.begin();
          out[b * kDigitSets + a] = static_cast<std::uint8_t>(c);
        }
      }
      return out;
    }();
    return classes;
  }

  TextColumns repeat_;
  std::array<int, kRepeatClasses.size()> column_of_class_{-1, -1, -1};
};

// The digits a draw holds: a triple's one digit red, a group-three draw's
// repeated digit green and its single one yellow, every digit of a
// group-six draw yellow. The group's column is its digit.
grid::ColourRef ContainedDigitColour(const DrawContext& draw, int digit) {
  const std::string_view type = GetGroupType(draw.number);
  if (type == labels::kLeopard) return kMarkRed;
  if (type == labels::kGroupThree) {
    const InlineText<3> sorted = GetSortedDigits(draw.number);
    const int repeated = sorted.data()[1] - '0';  // the middle of three sorted digits two of which are equal
    if (digit == repeated) return kMarkGreen;
  }
  return kMarkYellow;
}

void WriteGroupType(grid::GridModel& g, int row, int column, std::string_view number) {
  g.WriteCell(row, column, GetGroupType(number));
}

// The forecast rows under the draws, where the user marks digits; their
// title spans the fixed columns.
void LayOutForecastRows(TableContext& table) {
  grid::GridModel& g = *table.grid;
  const int forecast = table.shown_draws + 2;
  g.MergeCells(forecast, 0, forecast + kCompositeForecastRows - 1, table.fixed_columns - 1);
  g.WriteCell(forecast, 0, "预   测   号");
}

TableDeclaration DeclareCompositeTable(const TableContext&) {
  TableDeclaration table;
  table.value = {"类型", 40, WriteGroupType};
  table.groups.push_back(Group({{"百    位", NumberLabels(10), 20, kGridBandColourLight},
                                {"十    位", NumberLabels(10), 20, kGridBandColour},
                                {"个    位", NumberLabels(10), 20, kGridBandColourLight}},
                               std::make_shared<PositionDigitsRule>()));
  // "组 选 号": omissions and runs count the draws holding the digit; the
  // theoretical and shown counts count its occurrences (the sums of the
  // three position columns), so the proportion is taken over three digits.
  DeclaredGroup contained =
      Group({{"组 选 号", NumberLabels(10), 20, kGridBandColour}}, std::make_shared<DigitOccurrencesRule>());
  contained.statistics.count_occurrences = true;
  contained.statistics.proportion_divisor = 3;
  contained.mark.colour = ContainedDigitColour;
  table.groups.push_back(std::move(contained));
  // The class columns: 连号, 中号偏移 and 组选类型 follow from the number,
  // 重号 from the draw before as well.
  table.groups.push_back(Group({{"连   号", TextLabels({labels::kNoConsecutive, labels::kConsecutive, labels::kThreeInRow}),
                                 36, kGridBandColourLight}},
                               MakeValueRule<DrawPositionIndex, PositionIndex, true>(
                                   1000, {{3, IndexLabel<GetConsecutiveClass>}})));
  DeclaredGroup repeats =
      Group({{"重   号", TextLabels({labels::kNoRepeat, labels::kOneRepeat, labels::kTwoRepeats}), 36, kGridBandColour}},
            std::make_shared<RepeatColumnsRule>());
  // No pool number has a draw before it: the repeat columns have no theory.
  repeats.statistics.has_count_condition = false;
  table.groups.push_back(std::move(repeats));
  table.groups.push_back(
      Group({{"中号偏移", TextLabels({labels::kLeftOffset, labels::kCentred, labels::kRightOffset}), 36,
              kGridBandColourLight},
             {"组选类型", TextLabels({labels::kGroupSix, labels::kGroupThree}), 36, kGridBandColour}},
            MakeValueRule<DrawPositionIndex, PositionIndex, true>(
                1000, {{3, IndexLabel<GetMiddleOffset>}, {2, IndexLabel<GetGroupType>}})));
  table.finish_header = LayOutForecastRows;
  // The summary rows follow the counts without a test of the stop flag.
  table.walk.test_stop_in_summary = false;
  return table;
}

// The digit blocks as ToggleCompositeForecastCell finds them on the shown
// grid: the position blocks and "组 选 号", ten columns each from column 3.
constexpr int kDigitBlocksFirst = 3;
constexpr int kDigitBlocksLast = 42;

// The band of the digit block that holds a grid column (3-42).
grid::ColourRef DigitBlockBand(int column) {
  return ((column - kDigitBlocksFirst) / 10) % 2 == 0 ? kGridBandColourLight : kGridBandColour;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(CompositeTable, DeclareCompositeTable)

bool ToggleCompositeForecastCell(grid::GridModel& g, int shown_draws, int row, int column) {
  const int forecast = shown_draws + 2;
  if (row < forecast || row >= forecast + kCompositeForecastRows || row >= g.RowCount()) return false;
  if (column < kDigitBlocksFirst || column > kDigitBlocksLast || column >= g.ColumnCount()) return false;
  const grid::ColourRef band = DigitBlockBand(column);
  if (g.BackColour(row, column) == band) {
    const std::string digit(g.ReadCell(1, column));
    g.SetBackColour(row, column, row, column, kMarkYellow);
    g.WriteCell(row, column, digit);
  } else {
    g.SetBackColour(row, column, row, column, band);
    g.WriteCell(row, column, std::string_view());
  }
  return true;
}

}  // namespace stats
