/*
 * Builds three tables into a grid from a pool and a history that the tests write, then reads
 * labels, marks, bands and summary rows back. The history supplies the draw rows and the hit
 * counts, while the pool supplies the theoretical figures, so both are written before a build.
 * Header tests lay out a one-draw table, and the shared Check compares the marked cells of listed
 * draws with the shown hits in the summary. The last part uses no grid: it sets the answers a
 * classified set rule keeps between builds against answers worked out afresh.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "stats/core/engine/table_test_support.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/tables/order_tables/classified_sets.hpp"
#include "stats/tables/order_tables/order_tables.hpp"
#include "tests/support/all_numbers.hpp"
#include "tests/support/temp_folder.hpp"

namespace stats {
namespace {

using text::Gbk;

using table_test::kPoolPassword;

// Header, rows and statistics travel as one value, so the shared checks can take the table under
// test as a parameter.
const TableRoutines kOrder{BuildHighMiddleLowOrderTableHeader, FillHighMiddleLowOrderTableRows,
                           ComputeHighMiddleLowOrderTableStatistics};
const TableRoutines kSix{BuildClassifiedSixDigitSetTableHeader, FillClassifiedSixDigitSetTableRows,
                         ComputeClassifiedSixDigitSetTableStatistics};
const TableRoutines kSeven{BuildClassifiedSevenDigitSetTableHeader, FillClassifiedSevenDigitSetTableRows,
                           ComputeClassifiedSevenDigitSetTableStatistics};

// Fixes the number of leading columns at 2 for these tables, issue and number. Statistic columns
// therefore start at grid column 2, the offset behind the column numbers expected in the tests
// below.
class OrderTableTest : public table_test::TableTest {
 protected:
  void LayOut(const TableRoutines& routines, TableContext& table) { LayOutOn(routines, table, 2); }
  // With shown left at 0 the tests read back one row for each draw of the history, even for a
  // history of 1000 draws.
  BuildResult Build(const TableRoutines& routines, int shown = 0) { return BuildOn(routines, 2, shown); }
  // The grid columns of a draw row that carry a mark.
  std::set<int> Marked(int row) const {
    // Any text in a statistic cell counts as a mark, whatever it says. The search starts at column
    // 2 because the issue and number cells hold text in every filled draw row.
    std::set<int> marked;
    for (int c = 2; c < grid_.ColumnCount(); ++c) {
      if (!grid_.ReadCell(row, c).empty()) marked.insert(c);
    }
    return marked;
  }
  // A cell outside any merge answers with its own column, so a title over a single column passes
  // the same test as a merged one: first + count - 1 is first when count is 1.
  int LastColumnOfMerge(int row, int column) const {
    const auto merge = grid_.MergedRangeAt(row, column);
    return merge ? merge->last_column : column;
  }
};

// One draw and the grid columns it must mark. An empty set states that the draw marks nothing, as
// a triple does in the order table.
struct MarkCase {
  const char* number;
  std::set<int> marked;
};

// The empty subclasses add no behaviour; they give each table its own suite name in the test
// output.
class HighMiddleLowOrderTable : public OrderTableTest {};
class ClassifiedSixDigitSetTable : public OrderTableTest {};
class ClassifiedSevenDigitSetTable : public OrderTableTest {};

// --- shared checks -------------------------------------------------------

class MarksAndHits : public OrderTableTest {
 public:
  // Writes the draws as the history, builds the table, and compares each row's marks with the
  // expected set, so an extra mark fails as well as a missing one. A build that is not done ends
  // the check at once, since the cells would then say nothing. The expected marks are also tallied
  // per column and compared with the summary, which ties the row filler to the separately computed
  // statistics.
  void Check(const TableRoutines& routines, const std::vector<MarkCase>& cases, bool mark_is_label) {
    std::vector<std::string> history;
    for (const MarkCase& c : cases) history.push_back(c.number);
    WriteFullPool();
    WriteHistory(history);
    ASSERT_EQ(Build(routines), BuildResult::kDone);
    // Sized by the whole grid so that it can be indexed by grid column directly; the places of
    // columns 0 and 1 stay unused.
    std::vector<int> marks(static_cast<std::size_t>(grid_.ColumnCount()), 0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // Rows 0 and 1 hold the titles and the labels, so draw i of the history stands in row i + 2.
      const int row = static_cast<int>(i) + 2;
      SCOPED_TRACE(cases[i].number);
      EXPECT_EQ(Cell(row, 1), cases[i].number);
      EXPECT_EQ(Marked(row), cases[i].marked);
      for (int c : cases[i].marked) {
        // The order table repeats the column's label in the marked cell, while the set tables
        // write the same word in all their columns.
        EXPECT_EQ(Text(row, c), mark_is_label ? Text(1, c) : Gbk("是")) << c;
        EXPECT_TRUE(HasBack(row, c, kMarkYellow)) << c;
        ++marks[static_cast<std::size_t>(c)];
      }
    }
    // Columns that no listed draw marks are compared too and must read "0", not an empty text.
    for (int c = 2; c < grid_.ColumnCount(); ++c) {
      EXPECT_EQ(Summary(4, c), std::to_string(marks[static_cast<std::size_t>(c)])) << "shown hits of column " << c;
    }
  }
};

// --- 升降走势 ------------------------------------------------------------

TEST(ClassifyHighMiddleLowOrderTest, ThirteenPatterns) {
  // Fourteen cases cover the thirteen patterns. The extra one, "52", gives the pattern of "522"
  // and not that of "520": the missing third digit is read as the last one present.
  const struct {
    const char* number;
    const char* pattern;
  } cases[] = {
      {"321", "高中低"}, {"123", "低中高"}, {"213", "中低高"}, {"312", "高低中"}, {"231", "中高低"},
      {"132", "低高中"}, {"522", "高低低"}, {"252", "低高低"}, {"225", "低低高"}, {"255", "低高高"},
      {"525", "高低高"}, {"552", "高高低"}, {"777", "平"},     {"52", "高低低"},
  };
  for (const auto& c : cases) EXPECT_EQ(Gbk(ClassifyHighMiddleLowOrder(c.number)), Gbk(c.pattern)) << c.number;
}

// Lays the table out for one draw. The six orders of three different digits share one merged title
// over columns 2 to 7, and the six patterns with a repeated digit share another over 8 to 13. The
// band colour changes at the same border, in the summary as well as in the last row.
TEST_F(HighMiddleLowOrderTable, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOut(kOrder, table);
  ASSERT_EQ(grid_.ColumnCount(), 14);
  const int last_row = grid_.RowCount() - 1;
  EXPECT_EQ(Text(0, 2), Gbk("高  中  低  分  布（对组六）"));
  EXPECT_EQ(LastColumnOfMerge(0, 2), 7);
  EXPECT_EQ(Text(0, 8), Gbk("高   低  分  布 （对组三）"));
  EXPECT_EQ(LastColumnOfMerge(0, 8), 13);
  const char* labels[] = {"高中低", "高低中", "中高低", "中低高", "低高中", "低中高",
                          "高低低", "低高低", "低低高", "低高高", "高低高", "高高低"};
  for (int c = 2; c < 14; ++c) {
    EXPECT_EQ(Text(1, c), Gbk(labels[c - 2])) << c;
    EXPECT_EQ(grid_.ColumnWidth(c), 58) << c;
    const grid::ColourRef band = c < 8 ? kGridBandColourLight : kGridBandColour;
    EXPECT_TRUE(HasBack(last_row, c, band)) << c;
    EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, band)) << c;
  }
}

TEST_F(MarksAndHits, HighMiddleLowOrderWorkedDraws) {
  // "321" falls high, middle, low and marks column 2, the first label. Column 8 is hit twice, by
  // "522" and by "52", so its summary must read 2. Columns 3, 4 and 6 get no draw here and must
  // read 0.
  Check(kOrder,
        {{"321", {2}},
         {"123", {7}},
         {"213", {5}},
         {"522", {8}},
         {"252", {9}},
         {"225", {10}},
         {"255", {11}},
         {"525", {12}},
         {"552", {13}},
         {"777", {}},
         {"52", {8}}},
        true);
}

TEST_F(HighMiddleLowOrderTable, FullPoolCountsAndNoEditionColumns) {
  // With N = T the theoretical-count row reads C itself.
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kOrder), BuildResult::kDone);
  // Three different digits can be chosen in 120 ways, and each choice has exactly one arrangement
  // for a given order.
  for (int c = 2; c < 8; ++c) EXPECT_EQ(Summary(3, c), "120") << c;
  // Two different digits can be chosen in 45 ways, each giving one number per pattern. The twelve
  // columns add up to 6 × 120 + 6 × 45 = 990; the other ten numbers are the triples, which have no
  // column.
  for (int c = 8; c < 14; ++c) EXPECT_EQ(Summary(3, c), "45") << c;
  // A result of 0 goes with the column count below: it is still 14 after the layout is finished.
  EXPECT_EQ(RemoveEditionColumns(grid_, 0, 23, Edition::kZorbin), 0);
  FinishTableLayout(grid_);
  EXPECT_EQ(grid_.ColumnCount(), 14);
  EXPECT_EQ(grid_.ColumnWidth(0), 60);
  EXPECT_EQ(grid_.ColumnWidth(1), 60);
}

TEST_F(HighMiddleLowOrderTable, ATripleIsAMissEverywhere) {
  WriteFullPool();
  // Column 2 is hit by the first draw alone, so its omission grows to 2 and its longest run stays
  // 1. Column 9 is never hit and misses all three draws.
  WriteHistory({"321", "777", "777"});
  ASSERT_EQ(Build(kOrder), BuildResult::kDone);
  EXPECT_EQ(Summary(1, 2), "2");  // current omission after two triples
  EXPECT_EQ(Summary(7, 2), "1");  // longest run
  EXPECT_EQ(Summary(1, 9), "3");  // never hit: the whole history
  EXPECT_EQ(Summary(6, 9), "3");
}

// --- 分类六码 ------------------------------------------------------------

TEST_F(ClassifiedSixDigitSetTable, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOut(kSix, table);
  ASSERT_EQ(grid_.ColumnCount(), 38);
  const int last_row = grid_.RowCount() - 1;
  // Each classification takes 12 columns: five sets for two of one class and one of the other,
  // five for the reverse, then one column for each pure class. A mixed set is the five digits of
  // the majority class followed by one digit of the other, so the five columns differ in their
  // last digit alone.
  const struct {
    int first, count;
    const char* title;
    const char* first_set;
    const char* last_set;
    grid::ColourRef band;
  } ranges[] = {
      {2, 5, "两奇一偶型", "135790", "135798", kGridBandColourLight},
      {7, 5, "两偶一奇型", "024681", "024689", kGridBandColour},
      {12, 1, "全奇", "13579", "13579", kGridBandColourLight},
      {13, 1, "全偶", "02468", "02468", kGridBandColour},
      {14, 5, "两大一小型", "567890", "567894", kGridBandColourLight},
      {19, 5, "两小一大型", "012345", "012349", kGridBandColour},
      {24, 1, "全大", "56789", "56789", kGridBandColourLight},
      {25, 1, "全小", "01234", "01234", kGridBandColour},
      {26, 5, "两质一合型", "123570", "123579", kGridBandColourLight},
      {31, 5, "两合一质型", "046891", "046897", kGridBandColour},
      {36, 1, "全质", "12357", "12357", kGridBandColourLight},
      {37, 1, "全合", "04689", "04689", kGridBandColour},
  };
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.first);
    EXPECT_EQ(Text(0, r.first), Gbk(r.title));
    EXPECT_EQ(LastColumnOfMerge(0, r.first), r.first + r.count - 1);
    EXPECT_EQ(Cell(1, r.first), r.first_set);
    EXPECT_EQ(Cell(1, r.first + r.count - 1), r.last_set);
    for (int c = r.first; c < r.first + r.count; ++c) {
      EXPECT_EQ(grid_.ColumnWidth(c), 50);
      // Row 2 is the draw row, where a marked cell shows the mark's colour in place of the band.
      // Cells with text are therefore let through here, and the last row is checked without that
      // exception.
      EXPECT_TRUE(HasBack(2, c, r.band) || !grid_.ReadCell(2, c).empty());
      EXPECT_TRUE(HasBack(last_row, c, r.band));
    }
  }
  // Third of the five sets from column 31: the added digits run 1, 2, 3, 5, 7, so a set inside the
  // range is checked besides its two ends.
  EXPECT_EQ(Cell(1, 33), "046893");
}

TEST_F(MarksAndHits, ClassifiedSixDigitSetWorkedDraws) {
  // "907" has two odd digits and the even 0, which gives "135790" in column 2. It has two big
  // digits and the small 0, giving "567890" in column 14, and the composites 9 and 0 with the
  // prime 7, giving "046897" in column 35. It is drawn twice so that counts above 1 are tested as
  // well.
  Check(kSix,
        {{"907", {2, 14, 35}},
         {"124", {7, 25, 27}},
         {"112", {3, 25, 36}},
         {"555", {12, 24, 36}},
         {"000", {13, 25, 37}},
         {"907", {2, 14, 35}}},
        false);
}

TEST_F(ClassifiedSixDigitSetTable, FullPoolCounts) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kSix), BuildResult::kDone);
  for (int cls = 0; cls < 3; ++cls) {
    const int b = 2 + cls * 12;
    // A mixed column fixes the single digit, which can stand in 3 places beside 5 × 5 majority
    // digits: 75 numbers. A pure column holds 5 × 5 × 5 = 125. One classification thus adds up to
    // 10 × 75 + 2 × 125 = 1000.
    for (int c = b; c < b + 10; ++c) EXPECT_EQ(Summary(3, c), "75") << c;
    EXPECT_EQ(Summary(3, b + 10), "125");
    EXPECT_EQ(Summary(3, b + 11), "125");
  }
  // Every number marks exactly one column of each classification.
  for (int row = 2; row < 2 + 1000; ++row) ASSERT_EQ(Marked(row).size(), 3u) << Cell(row, 1);
  EXPECT_EQ(RemoveEditionColumns(grid_, 0, 24, Edition::kZorbin), 0);
  FinishTableLayout(grid_);
  EXPECT_EQ(grid_.ColumnCount(), 38);
}

// --- 分类七码 ------------------------------------------------------------

TEST_F(ClassifiedSevenDigitSetTable, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOut(kSeven, table);
  ASSERT_EQ(grid_.ColumnCount(), 20);
  const int last_row = grid_.RowCount() - 1;
  EXPECT_EQ(Text(0, 2), Gbk("七   码   复   式   分   布   奇偶型"));
  EXPECT_EQ(Text(0, 8), Gbk("七   码   复   式   分   布   大小型"));
  EXPECT_EQ(Text(0, 14), Gbk("七   码   复   式   分   布   质合型"));
  for (int first : {2, 8, 14}) EXPECT_EQ(LastColumnOfMerge(0, first), first + 5);
  // Each run of three sets shares a majority class and splits the other class's digits 2, 2 and 1.
  // For the even majority these are 1 and 3, then 5 and 7, then 9. The third column of a run also
  // takes the numbers made of the majority class alone.
  const char* sets[] = {"0246813", "0246857", "024689", "1357902", "1357946", "135798",
                        "0156789", "2356789", "456789", "0123467", "0123489", "012345",
                        "0123567", "1235789", "123457", "0234689", "0456789", "014689"};
  for (int c = 2; c < 20; ++c) {
    EXPECT_EQ(Cell(1, c), sets[c - 2]) << c;
    EXPECT_EQ(grid_.ColumnWidth(c), 90) << c;
    const grid::ColourRef band = (c - 2) % 3 == 2 ? kGridBandColour : kGridBandColourLight;
    EXPECT_TRUE(HasBack(last_row, c, band)) << c;
    EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, band)) << c;
  }
}

TEST_F(MarksAndHits, ClassifiedSevenDigitSetWorkedDraws) {
  // "907" has the odd digits 9 and 7 with the even 0, so "1357902" in column 5 holds it. "000" has
  // no odd digit and goes to the third column of the even run, column 4, although a single 9 is
  // what that set adds.
  Check(kSeven,
        {{"124", {2, 13, 16}},
         {"907", {5, 8, 18}},
         {"112", {5, 13, 16}},
         {"000", {4, 13, 19}},
         {"555", {7, 10, 16}},
         {"124", {2, 13, 16}}},
        false);
}

TEST_F(ClassifiedSevenDigitSetTable, FullPoolCounts) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kSeven), BuildResult::kDone);
  // Two added digits give 2 × 75 = 150 numbers. One added digit gives 75, and the 125 numbers of
  // the pure class bring the third column to 200.
  for (int c = 2; c < 20; ++c) EXPECT_EQ(Summary(3, c), (c - 2) % 3 == 2 ? "200" : "150") << c;
  for (int row = 2; row < 2 + 1000; ++row) ASSERT_EQ(Marked(row).size(), 3u) << Cell(row, 1);
  EXPECT_EQ(RemoveEditionColumns(grid_, 0, 25, Edition::kZorbin), 0);
  FinishTableLayout(grid_);
  EXPECT_EQ(grid_.ColumnCount(), 20);
}

// --- texts that are not three digits --------------------------------------

// The filler and the walk sort such a text by one rule, so its marks and
// the shown hits agree and a classification gets at most one mark.
TEST_F(MarksAndHits, OddTextsMarkWhatTheWalkCounts) {
  // "5515": odd/even and prime/composite read 5, 5, 5 ("3:0"); big/small
  // reads 5, 5, 1 ("2:1") while the set test reads 5, 5, 5, which every
  // "2:1" set holds: only the first of them is hit. "55" reads the same
  // way, its missing third character a small 0. "5551" has the big/small
  // ratio "3:0" (5, 5, 5) but "全大" does not hold its last digit 1: no
  // big/small column is hit, and none is marked. A non-digit reads as 0.
  Check(kSix, {{"a00", {13, 25, 37}}, {"5515", {12, 14, 36}}, {"55", {12, 14, 36}}, {"5551", {12, 36}}}, false);
}

// "5515" takes the all-odd column 7 and the all-prime column 16. All three sets for two big digits
// and one small contain 5, yet just the first of them, column 8, is marked.
TEST_F(MarksAndHits, OddTextsInTheSevenDigitTable) {
  // "a00" still takes the all-even, all-small and all-composite columns,
  // which need no set test.
  Check(kSeven, {{"a00", {4, 13, 19}}, {"5515", {7, 8, 16}}}, false);
}

// --- stop and pool --------------------------------------------------------

TEST_F(ClassifiedSixDigitSetTable, StopBeforeTheRowsLeavesThemEmpty) {
  WriteFullPool();
  WriteHistory({"907", "124"});
  // The frame, the open history and the header are set up by hand, because Build gives no chance
  // to raise the stop flag between the header and the rows. The flag goes up after the context was
  // made, so the routines have to notice a later change.
  TableContext table = Context(0);
  grid_.Reset();
  LayOutTableFrame(grid_, table.shown_draws, 2, table.shown_draws);
  ASSERT_TRUE(recorddb::OpenDatabase(history_, kPoolPassword));
  recorddb::GoToRecord(1);
  BuildClassifiedSixDigitSetTableHeader(table);
  stop_ = 1;
  FillClassifiedSixDigitSetTableRows(table);
  EXPECT_EQ(Cell(2, 1), "");
  EXPECT_TRUE(Marked(2).empty());
  EXPECT_EQ(ComputeClassifiedSixDigitSetTableStatistics(table), BuildResult::kStopped);
  EXPECT_EQ(Summary(4, 2), "");
}

TEST_F(ClassifiedSevenDigitSetTable, AnEmptyPoolLeavesTheTheoryEmpty) {
  // With no pool numbers there is no total to divide by. The rows that rest on the pool stay empty
  // instead of showing 0, while the shown hits still come from the history.
  WritePool({});
  WriteHistory({"907", "124"});
  ASSERT_EQ(Build(kSeven), BuildResult::kDone);
  EXPECT_EQ(Summary(4, 5), "1");  // 907 marked column 5
  EXPECT_EQ(Summary(3, 5), "");
  EXPECT_EQ(Summary(5, 5), "");
  EXPECT_EQ(Summary(8, 5), "");
}

}  // namespace
}  // namespace stats

namespace stats::order_tables_detail {
namespace {

// The set columns of the thousand numbers a rule keeps for the process
// (the fixed ratios, or ratios bound to classes it was given) are those a
// rule works out afresh, for every build's classes and sets.
TEST(ClassifiedSetRuleKept, AgreesWithWorkingOutTheColumnsForEveryBuild) {
  // The list mixes columns with and without a second ratio, over all three classifications.
  static constexpr SetColumn kColumns[] = {{0, "2:1", {}}, {0, "1:2", "3:0"}, {1, "2:1", {}}, {1, "1:2", {}},
                                           {2, "2:1", {}}, {2, "1:2", "0:3"}};
  DigitClasses standard;
  standard.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC);
  DigitClasses other = standard;
  // Changes the first two classes and leaves the third alone, so answers kept for the standard
  // classes would be wrong for these.
  other.SetCustomDigitClasses("1 3 5 7", "0 8", kDefaultCustomClassC);
  const auto bound = [](const DigitClasses& classes) {
    const auto bind = [&classes](std::string_view (*ratio)(const DigitClasses&, std::string_view)) -> RatioClassifier {
      // The classes are captured by copy, so a classifier does not depend on the object it was
      // made from.
      return [ratio, classes](std::string_view number) { return ratio(classes, number); };
    };
    return RatioClassifiers{bind(GetCustomClassARatio), bind(GetCustomClassBRatio), bind(GetCustomClassCRatio)};
  };
  // One set per column, in column order. The second list has the same length but other digits, so
  // the labels alone can change the answers.
  const std::vector<std::string_view> sets = {"01234", "56789", "02468", "13579", "0123", "456789"};
  const std::vector<std::string_view> other_sets = {"0123456789", "5", "02468", "1357", "0", "456789"};
  const auto all_hits = [](const ColumnRule& rule) {
    std::vector<std::vector<int>> all;
    for (int i = 0; i < 1000; ++i) {
      // Six columns can give at most six hits, so eight places are enough. PoolHits fills the
      // buffer before the vector copies from it, as its return value sets the end of the range.
      int out[8];
      const InlineText<3> number = IndexNumber(i);
      all.emplace_back(out, out + rule.PoolHits(number, HitBuffer(out)));
    }
    return all;
  };
  std::set<std::vector<std::vector<int>>> distinct;
  // The second round repeats the four combinations of classes and sets, now with answers already
  // kept from the first. It must add nothing new to the distinct results.
  for (int round = 0; round < 2; ++round) {
    for (const DigitClasses* classes : {&standard, &other}) {
      for (const auto* labels : {&sets, &other_sets}) {
        ClassifiedSetRule kept(kColumns, bound(*classes), classes);
        ClassifiedSetRule plain(kColumns, bound(*classes));  // no classes: worked out every build
        kept.Prepare(*labels);
        plain.Prepare(*labels);
        EXPECT_NE(kept.KeptAnswers(), nullptr);
        EXPECT_EQ(plain.KeptAnswers(), nullptr);
        const std::vector<std::vector<int>> hits = all_hits(kept);
        EXPECT_EQ(hits, all_hits(plain)) << round;
        distinct.insert(hits);
      }
    }
    // The fixed ratios are kept by the columns and sets alone.
    ClassifiedSetRule fixed(kColumns);
    // Equal pointers, with both rules still alive, show that the two share one kept result and do
    // not merely hold equal ones.
    ClassifiedSetRule fixed_again(kColumns);
    fixed.Prepare(sets);
    fixed_again.Prepare(sets);
    EXPECT_EQ(fixed.KeptAnswers(), fixed_again.KeptAnswers());
  }
  // Every build above answered otherwise: nothing kept stood in for another.
  EXPECT_EQ(distinct.size(), 4u);
}

}  // namespace
}  // namespace stats::order_tables_detail
