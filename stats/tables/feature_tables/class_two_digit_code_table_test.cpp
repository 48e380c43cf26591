/*
 * Builds the two-digit code table over a pool and a history written by each test, then reads
 * titles, labels, marks and summary cells back from the grid. The stage-1 choice is shared state
 * that the build reads, so a test sets it before building, and changing it takes effect only with
 * the next build. One test calls the feature function directly, without a grid. Expected columns
 * are written out as numbers, so a moved or resized block breaks several tests at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "stats/tables/class_tables/class_tables_test_support.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"
#include "stats/tables/feature_tables/stage1_choice.hpp"

namespace stats::class_tables_test {
namespace {

// The draws start at row 2, below the row of block titles and the row of column labels.
const Table kTable{"Tav 二 码",
                   {BuildClassTwoDigitCodeTableHeader, FillClassTwoDigitCodeTableRows,
                    ComputeClassTwoDigitCodeTableStatistics},
                   2,
                   kClassTwoDigitCodeTableColumns};

class ClassTwoDigitCodeTable : public ClassTableTest {};

// The rule keeps its worked-out columns for the whole process under X and the digit classes. A key
// without either of them would hand one build the columns of another.
TEST_F(ClassTwoDigitCodeTable, BuildsWithOtherClassInputsKeepTheirOwn) { ExpectBuildsKeepTheirOwnInputs(kTable); }

TEST_F(ClassTwoDigitCodeTable, TheChoiceNamesTheClass) {
  struct Case {
    const char* criterion;
    const char* value;
    bool exclude;
    const char* x;  // "" for no class
    const char* first_pair;
    const char* y_digits;
  };
  // X is the label that occurs twice, wherever it stands: 合质质 gives 质. Exclusion swaps the two, so
  // an excluded 奇偶 2:1 reads like 1:2. A ratio counts only under its class's own criterion, which
  // is why 和值 with 2:1 names nothing, and 笑笑笑 fails because its label occurs three times.
  const Case cases[] = {
      {"奇偶比例", "2:1", false, "奇", "13", "02468"},
      {"奇偶比例", "2:1", true, "偶", "02", "13579"},
      {"奇偶比例", "1:2", false, "偶", "02", "13579"},
      {"", "奇偶奇", false, "奇", "13", "02468"},
      {"质合形态", "合质质", false, "质", "12", "04689"},
      {"大小比例", "1:2", false, "小", "01", "56789"},
      {"笑眯比例", "2:1", false, "笑", "02", "15678"},
      {"顺利形态", "利利顺", false, "利", "03", "12468"},
      {"和值", "2:1", false, "", "", ""},
      {"笑眯形态", "笑笑笑", false, "", "", ""},
      {"", "", false, "", "", ""},
  };
  WriteFullPool();
  WriteHistory({"123"});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Gbk(c.criterion) << " " << Gbk(c.value) << " " << c.exclude);
    stage1_ = Stage1Choice{c.criterion, c.value, c.exclude};
    ASSERT_EQ(Build(kTable), BuildResult::kDone);
    ASSERT_EQ(grid_.ColumnCount(), 35);
    const std::string x = c.x;
    EXPECT_EQ(Cell(0, 2), x + x + " 分布（组六型）");
    EXPECT_EQ(Cell(0, 12), x + x + "比较");
    EXPECT_EQ(Cell(0, 22), x + x + "分布(组三型)");
    EXPECT_EQ(Cell(1, 2), c.first_pair);
    std::string y_digits;
    for (int k = 0; k < 5; ++k) y_digits += Cell(1, 14 + k);
    EXPECT_EQ(y_digits, c.y_digits);
  }
  // Stage-1 choices the filter enables the table for.
  EXPECT_TRUE(Stage1ChoiceNamesAClass({"奇偶比例", "2:1", false}));
  // This check is wider than the table's own choice of labels: 和值 with 1:2 passes here, yet a
  // build with it would find no class.
  EXPECT_TRUE(Stage1ChoiceNamesAClass({"和值", "1:2", true}));
  EXPECT_TRUE(Stage1ChoiceNamesAClass({"乐呵形态", "呵乐呵", false}));
  EXPECT_FALSE(Stage1ChoiceNamesAClass({"乐呵形态", "呵呵呵", false}));
  // Here the shape has to fit the criterion, whereas the table itself takes a shape under any
  // criterion.
  EXPECT_FALSE(Stage1ChoiceNamesAClass({"乐呵形态", "奇奇偶", false}));
  EXPECT_FALSE(Stage1ChoiceNamesAClass({"", "", false}));
}

TEST_F(ClassTwoDigitCodeTable, HeaderOfTheOddClass) {
  WriteFullPool();
  WriteHistory({"123"});
  stage1_ = Stage1Choice{"奇偶比例", "2:1", false};
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  const std::vector<std::string> pairs = {"13", "15", "17", "19", "35", "37", "39", "57", "59", "79"};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Cell(1, 2 + k), pairs[static_cast<std::size_t>(k)]);
  const std::vector<std::string> doubles = {"11", "33", "55", "77", "99"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Cell(1, 22 + k), doubles[static_cast<std::size_t>(k)]);
  EXPECT_EQ(Cell(0, 14), "偶 分 布");
  EXPECT_EQ(Cell(0, 19), "偶 定 位");
  EXPECT_EQ(Cell(0, 27), "偶  分 布  ");
  EXPECT_EQ(Text(1, 34), Gbk("个位"));
  // Seven blocks of 10, 2, 5, 3, 5, 5 and 3 columns follow the two leading ones: 2 + 33 = 35.
  const struct {
    int first, last, width;
    grid::ColourRef band;
  } blocks[] = {{2, 11, 26, kGridBandColour},       {12, 13, 38, kGridBandColourLight}, {14, 18, 26, kGridBandColour},
                {19, 21, 38, kGridBandColourLight}, {22, 26, 26, kGridBandColour},      {27, 31, 26, kGridBandColourLight},
                {32, 34, 34, kGridBandColour}};
  for (const auto& b : blocks) {
    // Asserted, not expected, because the next line dereferences the range.
    ASSERT_TRUE(grid_.MergedRangeAt(0, b.first));
    EXPECT_EQ(grid_.MergedRangeAt(0, b.first)->last_column, b.last);
    for (int c = b.first; c <= b.last; ++c) {
      EXPECT_EQ(grid_.ColumnWidth(c), b.width) << c;
      EXPECT_TRUE(HasBack(grid_.RowCount() - 1, c, b.band)) << c;
    }
  }
}

TEST_F(ClassTwoDigitCodeTable, MarksOfTheWorkedDraws) {
  WriteFullPool();
  stage1_ = Stage1Choice{"奇偶比例", "2:1", false};
  // 123 has the odd pair 13 (column 2) in rising order (13), the even digit 2, second of 02468 (14
  // + 1 = 15), in the tens place (19 + 1 = 20). 135 is odd throughout, so its pair is the first
  // and last digit, 15, and it has no even digit to mark. 124 has a single odd digit, which
  // matches no pair label. 111 is neither group six nor group three.
  const struct {
    const char* number;
    std::set<int> marked;
  } cases[] = {
      {"123", {2, 13, 15, 20}}, {"321", {2, 12, 15, 20}}, {"112", {22, 28, 34}}, {"111", {}},
      {"135", {3, 13}},         {"124", {13, 16, 21}},    {"246", {13, 17, 21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(MarksOf(kTable, c.number), c.marked);
    for (int col : c.marked) EXPECT_EQ(Text(2, col), Gbk("是"));
  }
  // A choice that names no class marks nothing and counts nothing.
  stage1_ = {};
  EXPECT_EQ(MarksOf(kTable, "123"), std::set<int>{});
  // Column 13 is the telling one: the order feature answers 低高 even without a class, so only the
  // rule's early exit on an empty X keeps this count at zero.
  EXPECT_EQ(Summary(3, 13), "0");
}

TEST_F(ClassTwoDigitCodeTable, FeaturesOfTheClassDigits) {
  struct Case {
    const char* label;
    const char* number;
    const char* order;
    const char* pair;
    const char* single;
    const char* place;
  };
  // 710 shows that the order follows the places while the pair puts the smaller digit first: 7
  // before 1 is 高低, yet the pair is 17. 甲 belongs to no class and still gets 低高, the answer for no
  // digits at all.
  const Case cases[] = {
      {"奇", "123", "低高", "13", "2", "十位"}, {"奇", "321", "高低", "13", "2", "十位"},
      {"奇", "135", "低高", "15", "", ""},      {"奇", "246", "低高", "", "6", "个位"},
      {"奇", "112", "低高", "11", "2", "个位"}, {"质", "710", "高低", "17", "0", "个位"},
      {"甲", "123", "低高", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(GetClassDigitPairFeature(digit_classes_, c.label, 1, c.number), c.order);
    EXPECT_EQ(GetClassDigitPairFeature(digit_classes_, c.label, 2, c.number), c.pair);
    EXPECT_EQ(GetClassDigitPairFeature(digit_classes_, c.label, 3, c.number), c.single);
    EXPECT_EQ(GetClassDigitPairFeature(digit_classes_, c.label, 4, c.number), c.place);
    EXPECT_EQ(GetClassDigitPairFeature(digit_classes_, c.label, 5, c.number), "");
  }
}

TEST_F(ClassTwoDigitCodeTable, TheMarksAreTheActualCounts) {
  WriteFullPool();
  WriteHistory(table_test::MixedNumbers(150, 99));
  // The second choice goes through shape and exclusion together: 笑眯眯 has 眯 twice, and the swap
  // makes 笑 the X.
  for (const Stage1Choice& choice : {Stage1Choice{"奇偶比例", "2:1", false}, Stage1Choice{"", "笑眯眯", true}}) {
    stage1_ = choice;
    ASSERT_EQ(Build(kTable), BuildResult::kDone);
    long long counted = 0;
    for (int c = 2; c < 35; ++c) {
      int marks = 0;
      for (int row = 2; row < 152; ++row) marks += Cell(row, c).empty() ? 0 : 1;
      EXPECT_EQ(std::to_string(marks), Summary(4, c)) << c;
      // Needs a pool with numbers in it: with an empty pool these cells are blank, and stoll
      // throws on blank text.
      counted += std::stoll(Summary(3, c));
    }
    // Over the full pool: 720 group-six numbers in four blocks, 270 group-three in three, less those
    // without an X pair (no mark in the pair and single blocks).
    EXPECT_GT(counted, 0);
  }
}

// An empty pool still builds and only blanks the figures that rest on it, while a missing pool
// file is reported as a result of its own and leaves no summary from the build before.
TEST_F(ClassTwoDigitCodeTable, EmptyAndMissingPool) {
  stage1_ = Stage1Choice{"奇偶比例", "2:1", false};
  WritePool({});
  WriteHistory({"123", "112", "456"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  for (int c = 2; c < 35; ++c) {
    EXPECT_EQ(Summary(3, c), "") << c;
    EXPECT_EQ(Summary(8, c), "") << c;
    EXPECT_FALSE(Summary(1, c).empty()) << c;
  }
  std::filesystem::remove(pool_);
  EXPECT_EQ(Build(kTable), BuildResult::kPoolUnavailable);
  EXPECT_EQ(Summary(1, 2), "");
}

}  // namespace
}  // namespace stats::class_tables_test
