// "号码分布": for each digit 0-9 three columns, hundreds "百", tens "十" and
// units "个"; a draw marks, per position, the column of its digit there.
// The digit of a block is its row-0 title, which the statistics read back.

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/tables/distribution_tables/distribution_tables.hpp"

namespace stats {

namespace {


constexpr int kFirstColumn = 2;
constexpr int kStatisticColumns = 30;
constexpr int kColumnWidth = 25;

// A block title read as a whole number; a text that is none reads 0.
int TitleNumber(std::string_view title) {
  int value = 0;
  const char* begin = title.data();
  if (!title.empty() && title[0] == '+') ++begin;
  std::from_chars(begin, title.data() + title.size(), value);
  return value;
}

// The columns of one number: per position, the column of the block whose
// digit the number has there (none when no block has that digit).
class DigitBlocksRule final : public ColumnRule {
 public:
  // `block_digits[b]`: the digit of block b (its columns 3b .. 3b + 2).
  explicit DigitBlocksRule(const std::array<int, 10>& block_digits) {
    for (auto& position : column_of_) position.fill(-1);
    for (int b = 9; b >= 0; --b) {
      const int d = block_digits[static_cast<std::size_t>(b)];
      if (d < 0 || d > 9) continue;
      for (int p = 0; p < 3; ++p) column_of_[static_cast<std::size_t>(p)][static_cast<std::size_t>(d)] = 3 * b + p;
    }
  }
  int Hits(const DrawContext& draw, HitBuffer out) const override { return PoolHits(draw.number, out); }
  bool DependsOnlyOnNumber() const override { return true; }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const PositionDigits d = ReadPositionDigits(number);
    const int digits[3] = {d.hundreds, d.tens, d.units};
    int n = 0;
    for (std::size_t p = 0; p < 3; ++p) {
      const int column = column_of_[p][static_cast<std::size_t>(digits[p])];
      if (column >= 0) out[n++] = column;
    }
    return n;
  }

 private:
  std::array<std::array<int, 10>, 3> column_of_{};
};

}  // namespace

void BuildDigitDistributionTableHeader(TableContext& table) {
  grid::GridModel& g = *table.grid;
  g.SetColumnCount(kDigitDistributionTableColumns);
  for (int d = 0; d <= 9; ++d) {
    const int c = 3 * d + kFirstColumn;
    LayOutColumnGroup(
        g,
        {c, SmallNumberText(d), {"百", "十", "个"}, kColumnWidth, d % 2 == 0 ? kGridBandColour : kGridBandColourLight});
  }
}

void FillDigitDistributionTableRows(TableContext& table) {
  FillShownDrawRows(table, [](grid::GridModel& g, int row, std::string_view number) {
    const PositionDigits d = ReadPositionDigits(number);
    MarkCell(g, row, 3 * d.hundreds + kFirstColumn, SmallNumberText(d.hundreds));
    MarkCell(g, row, 3 * d.tens + kFirstColumn + 1, SmallNumberText(d.tens));
    MarkCell(g, row, 3 * d.units + kFirstColumn + 2, SmallNumberText(d.units));
  });
}

BuildResult ComputeDigitDistributionTableStatistics(TableContext& table) {
  // The blocks' digits are read back from their titles once: they are the
  // same for every draw and every pool number.
  std::array<int, 10> block_digits{};
  for (int b = 0; b < 10; ++b) {
    block_digits[static_cast<std::size_t>(b)] = TitleNumber(table.grid->ReadCell(0, 3 * b + kFirstColumn));
  }
  std::vector<StatGroup> groups;
  groups.push_back(Columns(0, kStatisticColumns, std::make_shared<DigitBlocksRule>(block_digits)));
  WalkOptions options;
  options.test_stop_in_summary = false;  // once the counts are done the summary rows are written
  return ComputeTableStatistics(table.Walk(2), groups, options);
}

}  // namespace stats
