#include "stats/core/engine/table_declaration.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/core/digits.hpp"
#include "stats/core/engine/table_test_support.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"

namespace stats::table_test {
namespace {

// A table that exists only here, made from a declaration alone: no header,
// row filler or statistics code of its own.
int HundredsDigit(std::string_view number) { return ReadPositionDigits(number).hundreds; }
std::string_view SumRemainder4(int index) {
  return SmallNumberText(GetDigitSum(IndexNumber(index)) % 4);
}
grid::ColourRef RedForTriples(const DrawContext& draw, int) {
  return GetGroupType(draw.number) == labels::kLeopard ? kMarkRed : kMarkGreen;
}
void WriteSpan(grid::GridModel& g, int row, int column, std::string_view number) {
  g.WriteCell(row, column, GetSpan(number));
}

TableDeclaration DeclareThrowawayTable(const TableContext&) {
  TableDeclaration table;
  table.value = {"跨度", 40, WriteSpan};
  table.groups.push_back(
      Group({{"百位奇偶", TextLabels({labels::kOdd, labels::kEven}), 20, kGridBandColourLight},
             {"和除四", NumberLabels(4), 22, kGridBandColour}},
            MakeValueRule<DrawPositionIndex, PositionIndex, true>(
                1000, {{2, IndexValueLabel<HundredsDigit, GetOddEven>}, {4, SumRemainder4}})));
  DeclaredGroup digits = Group({{"含  数  字", NumberLabels(10), 20, std::nullopt}},
                               std::make_shared<DigitOccurrencesRule>());
  digits.mark.text = "有";
  digits.mark.colour = RedForTriples;
  table.groups.push_back(std::move(digits));
  table.bands.push_back({4, 2, kGridBandColourLight});  // the remainders 2 and 3 on the light band
  return table;
}

const TableRoutines kThrowaway{
    [](TableContext& t) { BuildDeclaredHeader(t, DeclareThrowawayTable); },
    [](TableContext& t) { FillDeclaredRows(t, DeclareThrowawayTable); },
    [](TableContext& t) { return ComputeDeclaredStatistics(t, DeclareThrowawayTable); },
};

class DeclaredTable : public TableTest {};

TEST_F(DeclaredTable, HeaderComesFromTheBlocks) {
  WriteHistory({"123", "555"});
  WriteFullPool();
  ASSERT_EQ(BuildOn(kThrowaway, 3), BuildResult::kDone);
  EXPECT_EQ(grid_.ColumnCount(), 3 + 2 + 4 + 10);
  EXPECT_EQ(Text(0, 2), Gbk("跨度"));
  EXPECT_EQ(Text(0, 3), Gbk("百位奇偶"));
  EXPECT_EQ(Text(1, 4), Gbk("偶"));
  EXPECT_EQ(Text(0, 5), Gbk("和除四"));
  EXPECT_EQ(Cell(1, 8), "3");
  EXPECT_EQ(Text(0, 9), Gbk("含  数  字"));
  EXPECT_EQ(Cell(1, 18), "9");
  EXPECT_EQ(grid_.ColumnWidth(5), 22);
  // Bands from row 2 down (seen in a summary row): the blocks', the stretch
  // over them, none for the digits.
  const int summary = SummaryRow(grid_, 1);
  EXPECT_TRUE(HasBack(summary, 3, kGridBandColourLight));
  EXPECT_TRUE(HasBack(summary, 6, kGridBandColour));
  EXPECT_TRUE(HasBack(summary, 7, kGridBandColourLight));
  EXPECT_TRUE(HasBack(summary, 8, kGridBandColourLight));
  EXPECT_FALSE(grid_.HasOwnBackColour(summary, 12));
  // Row 2 is "123": span 2, hundreds odd, sum 6 remainder 2, digits 1 2 3 marked "有".
  EXPECT_EQ(Cell(2, 2), "2");
  EXPECT_EQ(Text(2, 3), Gbk("奇"));
  EXPECT_TRUE(HasBack(2, 3, kMarkYellow));
  EXPECT_EQ(Cell(2, 7), "2");
  EXPECT_EQ(Text(2, 10), Gbk("有"));
  EXPECT_TRUE(HasBack(2, 10, kMarkGreen));
  EXPECT_EQ(Cell(2, 9), "");
  // Row 3 is the triple "555": one digit, marked red.
  EXPECT_TRUE(HasBack(3, 14, kMarkRed));
  EXPECT_EQ(Cell(3, 13), "");
}

// What the rows mark is what the summary rows count: with every draw
// shown, each column's actual count, omissions and runs follow from its
// marked cells alone.
TEST_F(DeclaredTable, MarksAgreeWithTheSummaryRows) {
  const std::vector<std::string> numbers = MixedNumbers(240, 4242);
  WriteHistory(numbers);
  WriteFullPool();
  ASSERT_EQ(BuildOn(kThrowaway, 3), BuildResult::kDone);
  const int draws = static_cast<int>(numbers.size());
  for (int column = 3; column < grid_.ColumnCount(); ++column) {
    SCOPED_TRACE(column);
    int hits = 0, last_hit = 0, before_last = 0, gap = 0, longest_gap = 0, run = 0, longest_run = 0;
    for (int i = 1; i <= draws; ++i) {
      if (!Cell(i + 1, column).empty()) {
        ++hits;
        before_last = last_hit;
        last_hit = i;
        gap = 0;
        longest_run = std::max(longest_run, ++run);
      } else {
        run = 0;
        longest_gap = std::max(longest_gap, ++gap);
      }
    }
    EXPECT_EQ(Summary(4, column), std::to_string(hits));
    EXPECT_EQ(Summary(1, column), std::to_string(draws - last_hit));
    EXPECT_EQ(Summary(2, column), std::to_string(last_hit > 0 ? last_hit - before_last - 1 : 0));
    EXPECT_EQ(Summary(6, column), std::to_string(longest_gap));
    EXPECT_EQ(Summary(7, column), std::to_string(longest_run));
  }
  // The theoretical counts over the full pool: half the numbers have an odd
  // hundreds digit; 271 of the thousand hold the digit 0.
  EXPECT_EQ(Summary(3, 3), std::to_string(draws / 2));
  EXPECT_EQ(Summary(5, 3), "50");
  EXPECT_EQ(Summary(5, 9), "27");
}

// A table built again writes its summary rows from the figures of its last
// build while the history, the pool and the inputs stay the same: after
// each change below they are what the walk gives without kept figures.
TEST_F(DeclaredTable, KeptFiguresFollowTheHistoryThePoolAndTheInputs) {
  WriteHistory(MixedNumbers(300, 99));
  WriteFullPool();
  const auto summary = [&] {
    std::vector<std::string> cells;
    for (int i = 1; i <= kSummaryRowCount; ++i) {
      for (int column = 3; column < grid_.ColumnCount(); ++column) cells.push_back(Summary(i, column));
    }
    return cells;
  };
  std::vector<std::string> first;
  const auto build_and_compare = [&](const char* after, int shown) {
    SCOPED_TRACE(after);
    TableContext table = Context(shown);
    LayOutOn(kThrowaway, table, 3);
    ASSERT_EQ(kThrowaway.statistics(table), BuildResult::kDone);
    const std::vector<std::string> built = summary();
    // The plain way: the walk of the same declaration, nothing kept.
    TableDeclaration& d = DeclarationOf(table, DeclareThrowawayTable);
    std::vector<StatGroup> groups;
    for (const DeclaredGroup& g : d.groups) groups.push_back(g.statistics);
    ASSERT_EQ(ComputeTableStatistics(table.Walk(), groups, {.rules_prepared = true}), BuildResult::kDone);
    EXPECT_EQ(built, summary());
    if (first.empty()) first = built;
  };
  build_and_compare("the first build", 60);
  build_and_compare("the same build again", 60);
  EXPECT_EQ(summary(), first);
  ASSERT_TRUE(recorddb::OpenDatabase(history_, kPoolPassword));
  ASSERT_TRUE(recorddb::AddRecord({"", "2027001", "000", "1", "1"}));
  ++records_;
  build_and_compare("a draw added", 60);
  EXPECT_NE(summary(), first);
  ASSERT_TRUE(recorddb::OpenDatabase(history_, kPoolPassword));
  recorddb::GoToRecord(records_);
  recorddb::DeleteRecord();
  recorddb::PurgeRecords();
  --records_;
  build_and_compare("the draw removed again", 60);
  EXPECT_EQ(summary(), first);
  // Only the pool changes (the history stays open): a hundred numbers fewer.
  ASSERT_TRUE(recorddb::OpenDatabase(pool_, kPoolPassword));
  for (int r = 1; r <= 100; ++r) {
    recorddb::GoToRecord(r);
    recorddb::DeleteRecord();
  }
  recorddb::PurgeRecords();
  ASSERT_TRUE(recorddb::CloseDatabase(pool_));
  build_and_compare("the pool changed", 60);
  EXPECT_NE(summary(), first);
  build_and_compare("fewer draws shown", 30);
}

}  // namespace
}  // namespace stats::table_test
