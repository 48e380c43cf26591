// "综 合 表": per draw its group type and, in 51 columns, the digit of each
// position, the digits it holds, its consecutive class, how many digits it
// repeats from the draw before, the offset of its middle digit and its
// group type; five forecast rows below the draws.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/labels.hpp"

namespace stats {

namespace {


// Grid columns of the groups.
constexpr int kTypeColumn = 2;
constexpr int kHundredsColumn = 3;
constexpr int kTensColumn = 13;
constexpr int kUnitsColumn = 23;
constexpr int kContainedColumn = 33;
constexpr int kConsecutiveColumn = 43;
constexpr int kRepeatColumn = 46;
constexpr int kOffsetColumn = 49;
constexpr int kGroupSixColumn = 52;
constexpr int kGroupThreeColumn = 53;

constexpr int kDigitBlocksFirst = 3;
constexpr int kDigitBlocksLast = 42;

// The band of the digit block that holds a grid column (3-42).
grid::ColourRef DigitBlockBand(int column) {
  return ((column - kDigitBlocksFirst) / 10) % 2 == 0 ? kGridBandColourLight : kGridBandColour;
}

std::vector<std::string_view> DigitLabels() {
  std::vector<std::string_view> labels;
  for (int d = 0; d <= 9; ++d) labels.push_back(SmallNumberText(d));
  return labels;
}

// The label a classifier gives the number of an index.
template <std::string_view (*Classify)(std::string_view)>
std::string_view IndexLabel(int index) {
  return Classify(IndexNumber(index));
}
std::string_view NoLabel(int) { return {}; }

// The class columns 连号, 重号, 中号偏移 and 组选类型 (statistic columns
// 40-50) in one rule, so that a draw is looked at once for all of them:
// the classes of the number by a table over its index, the repeat class
// (which needs the draw before, and so has no pool count) by its label.
class ClassColumnsRule final : public ColumnRule {
 public:
  static constexpr int kRepeatFirst = 3, kRepeatCount = 3;

  void Prepare(std::span<const std::string_view> labels) override {
    by_index_.Prepare(labels);
    const std::size_t first = std::min<std::size_t>(kRepeatFirst, labels.size());
    repeat_.Prepare(labels.subspan(first, std::min<std::size_t>(kRepeatCount, labels.size() - first)));
  }
  int Hits(const DrawContext& draw, HitBuffer out) const override {
    int n = by_index_.Hits(PositionIndex(draw.number), out);
    const int repeat = repeat_.Find(GetRepeatClass(draw.previous, draw.number));
    if (repeat >= 0) out[n++] = kRepeatFirst + repeat;
    return n;
  }
  int PoolHits(std::string_view number, HitBuffer out) const override { return by_index_.Hits(PositionIndex(number), out); }
  // The hits follow from the number's index and the repeat column.
  int HitKeyCount() const override { return 1000 * (kRepeatCount + 1); }
  int HitKey(const DrawContext& draw) const override {
    const int repeat = repeat_.Find(GetRepeatClass(draw.previous, draw.number));
    return PositionIndex(draw.number) * (kRepeatCount + 1) + repeat + 1;
  }

 private:
  ValueColumns by_index_{1000,
                         {{3, IndexLabel<GetConsecutiveClass>},
                          {kRepeatCount, NoLabel},
                          {3, IndexLabel<GetMiddleOffset>},
                          {2, IndexLabel<GetGroupType>}}};
  TextColumns repeat_;
};

}  // namespace

void BuildCompositeTableHeader(TableContext& table) {
  grid::GridModel& g = *table.grid;
  g.SetColumnCount(kCompositeTableColumns);
  g.WriteCell(0, kTypeColumn, "类型");
  g.SetColumnWidth(kTypeColumn, 40);
  const std::vector<std::string_view> digits = DigitLabels();
  LayOutColumnGroup(g, {kHundredsColumn, "百    位", digits, 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kTensColumn, "十    位", digits, 20, kGridBandColour});
  LayOutColumnGroup(g, {kUnitsColumn, "个    位", digits, 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kContainedColumn, "组 选 号", digits, 20, kGridBandColour});
  LayOutColumnGroup(g, {kConsecutiveColumn, "连   号",
                        {labels::kNoConsecutive, labels::kConsecutive, labels::kThreeInRow}, 36, kGridBandColourLight});
  LayOutColumnGroup(g, {kRepeatColumn, "重   号", {labels::kNoRepeat, labels::kOneRepeat, labels::kTwoRepeats}, 36,
                        kGridBandColour});
  LayOutColumnGroup(g, {kOffsetColumn, "中号偏移", {labels::kLeftOffset, labels::kCentred, labels::kRightOffset}, 36,
                        kGridBandColourLight});
  LayOutColumnGroup(g, {kGroupSixColumn, "组选类型", {labels::kGroupSix, labels::kGroupThree}, 36, kGridBandColour});
  // The forecast rows under the draws, where the user marks digits.
  const int forecast = table.shown_draws + 2;
  g.MergeCells(forecast, 0, forecast + kCompositeForecastRows - 1, kTypeColumn);
  g.WriteCell(forecast, 0, "预   测   号");
}

void FillCompositeTableRows(TableContext& table) {
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number,
                               std::optional<std::string_view> previous) {
    const std::string_view type = GetGroupType(number);
    g.WriteCell(row, kTypeColumn, type);

    const PositionDigits d = ReadPositionDigits(number);
    MarkCell(g, row, kHundredsColumn + d.hundreds, SmallNumberText(d.hundreds));
    MarkCell(g, row, kTensColumn + d.tens, SmallNumberText(d.tens));
    MarkCell(g, row, kUnitsColumn + d.units, SmallNumberText(d.units));

    const InlineText<3> sorted = GetSortedDigits(number);
    const int s1 = sorted.data()[0] - '0', s2 = sorted.data()[1] - '0', s3 = sorted.data()[2] - '0';
    auto mark_digit = [&](int digit, grid::ColourRef colour) {
      MarkCell(g, row, kContainedColumn + digit, SmallNumberText(digit), colour);
    };
    if (type == labels::kLeopard) {
      mark_digit(s1, kMarkRed);
    } else if (type == labels::kGroupThree) {
      const int repeated = s1 == s2 ? s1 : s3;
      const int single = repeated == s1 ? s3 : s1;
      mark_digit(repeated, kMarkGreen);
      mark_digit(single, kMarkYellow);
    } else {
      mark_digit(s1, kMarkYellow);
      mark_digit(s2, kMarkYellow);
      mark_digit(s3, kMarkYellow);
    }

    MarkColumnLabelled(g, row, kConsecutiveColumn, 3, GetConsecutiveClass(number), kMarkYellow);
    // The first record has no draw before it, which the repeat class reads
    // as "无重", as the statistics walk does.
    const InlineText<3> before = previous ? GetSortedDigits(*previous) : InlineText<3>("a");
    MarkColumnLabelled(g, row, kRepeatColumn, 3, GetRepeatClass(before, number), kMarkYellow);
    MarkColumnLabelled(g, row, kOffsetColumn, 3, GetMiddleOffset(number), kMarkYellow);
    if (type == labels::kGroupSix) MarkCell(g, row, kGroupSixColumn, labels::kGroupSix);
    else if (type == labels::kGroupThree) MarkCell(g, row, kGroupThreeColumn, labels::kGroupThree);
  });
}

BuildResult ComputeCompositeTableStatistics(TableContext& table) {
  // Statistic columns (0-based) of the groups.
  enum : int { kPositions = 0, kContained = 30, kClasses = 40 };
  std::vector<StatGroup> groups;
  groups.push_back(Columns(kPositions, 30, std::make_shared<PositionDigitsRule>()));
  // "组 选 号": omissions and runs count the draws holding the digit; the
  // theoretical and shown counts count its occurrences (the sums of the
  // three position columns), so the proportion is taken over three digits.
  StatGroup contained = Columns(kContained, 10, std::make_shared<DigitOccurrencesRule>());
  contained.count_occurrences = true;
  contained.proportion_divisor = 3;
  groups.push_back(std::move(contained));
  StatGroup classes = Columns(kClasses, 11, std::make_shared<ClassColumnsRule>());
  // No pool number has a draw before it: the repeat columns have no theory.
  for (int k = 0; k < ClassColumnsRule::kRepeatCount; ++k) {
    classes.columns_without_condition.push_back(ClassColumnsRule::kRepeatFirst + k);
  }
  groups.push_back(std::move(classes));
  WalkOptions options;
  options.test_stop_in_summary = false;  // the summary rows follow the counts without a test
  return ComputeTableStatistics(table.Walk(3), groups, options);
}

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
