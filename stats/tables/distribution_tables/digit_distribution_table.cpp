// "号码分布": for each digit 0-9 a block of three columns, hundreds "百",
// tens "十" and units "个"; a draw hits, per position, the column of that
// position in the block of its digit there.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/tables/distribution_tables/distribution_tables.hpp"

namespace stats {

namespace {

constexpr int kPositions = 3;

// Block d (columns 3d to 3d + 2 of the group) is the digit d: a number hits
// column 3d + p for the digit d it has at position p.
class DigitBlocksRule final : public NumberRule {
 public:
  std::shared_ptr<const void> KeptAnswers() const override { return KeptAnswersOfType(); }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const PositionDigits d = ReadPositionDigits(number);
    out[0] = kPositions * d.hundreds;
    out[1] = kPositions * d.tens + 1;
    out[2] = kPositions * d.units + 2;
    return kPositions;
  }
};

TableDeclaration DeclareDigitDistributionTable(const TableContext&) {
  std::vector<ColumnBlock> blocks;
  for (int digit = 0; digit <= 9; ++digit) {
    blocks.push_back({std::string(SmallNumberText(digit)), TextLabels({"百", "十", "个"}), 25,
                      digit % 2 == 0 ? kGridBandColour : kGridBandColourLight});
  }
  TableDeclaration table;
  DeclaredGroup digits = Group(std::move(blocks), std::make_shared<DigitBlocksRule>());
  // A mark shows the digit of its block (the block's title), not its
  // column's label (the position).
  digits.mark.text_of = [](const DrawContext&, int column) { return SmallNumberText(column / kPositions); };
  table.groups.push_back(std::move(digits));
  // Once the counts are done the summary rows are written to the end.
  table.walk.test_stop_in_summary = false;
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(DigitDistributionTable, DeclareDigitDistributionTable)

}  // namespace stats
