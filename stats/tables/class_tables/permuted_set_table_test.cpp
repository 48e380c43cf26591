/*
 * Checks the sixteen digit sets taken from the permutation in force: ten of six digits, then six
 * of seven. The labels are compared for the default permutation and for a shuffled one, and the
 * marks and expected counts follow from the digits each set holds. Unlike a table of ratios, one
 * draw can mark several columns here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/class_tables/class_tables_test_support.hpp"

namespace stats::class_tables_test {
namespace {

const Table kTable{"Tav六七码",
                   {BuildPermutedDigitSetTableHeader, FillPermutedDigitSetTableRows,
                    ComputePermutedDigitSetTableStatistics},
                   2,
                   kPermutedDigitSetTableColumns};

class PermutedDigitSetTable : public ClassTableTest {};

TEST_F(PermutedDigitSetTable, LabelsFollowThePermutation) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  const std::vector<std::string> identity = {"012567", "013568", "014569", "023578",  "024579",  "034589",
                                             "123678", "124679", "134689", "234789",  "0123489", "0156789",
                                             "0245678", "0345679", "1234567", "2356789"};
  for (std::size_t k = 0; k < identity.size(); ++k) EXPECT_EQ(Cell(1, 2 + static_cast<int>(k)), identity[k]) << k;
  EXPECT_EQ(Text(0, 2), Gbk("六   码   复   式   分   布"));
  EXPECT_EQ(Text(0, 12), Gbk("七   码   复   式   分   布"));
  const int last = grid_.RowCount() - 1;
  for (int c = 2; c < 18; ++c) {
    EXPECT_EQ(grid_.ColumnWidth(c), c < 12 ? 65 : 75);
    EXPECT_TRUE(HasBack(last, c, c < 12 ? kGridBandColourLight : kGridBandColour)) << c;
  }
  // The labels are ascending whatever the order of the permutation.
  digit_classes_.SetShuffledDigits({3, 7, 1, 0, 9, 5, 2, 8, 6, 4});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  // Places 0, 1, 2, 5, 6 and 7 of this permutation hold 3, 7, 1, 5, 2 and 8, which sort to
  // "123578".
  EXPECT_EQ(Cell(1, 2), "123578");
  EXPECT_EQ(Cell(1, 12), "0134679");
}

TEST_F(PermutedDigitSetTable, MarksOfTheWorkedDraws) {
  WriteFullPool();
  // Only the different digits of a draw matter: "550" needs 0 and 5, which the first six sets and
  // three of the seven-digit sets hold. Adding 9 in "059" leaves columns 4, 6, 7, 13 and 15.
  const struct {
    const char* number;
    std::set<int> marked;
  } cases[] = {
      {"012", {2, 12}},
      {"550", {2, 3, 4, 5, 6, 7, 13, 14, 15}},
      {"059", {4, 6, 7, 13, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(MarksOf(kTable, c.number), c.marked);
    for (int col : c.marked) EXPECT_EQ(Text(2, col), Gbk("是"));
  }
}

TEST_F(PermutedDigitSetTable, TheoreticalCountsOverTheFullPool) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  for (const std::array<int, 10>& p :
       {std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, std::array<int, 10>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}) {
    digit_classes_.SetShuffledDigits(p);
    ASSERT_EQ(Build(kTable), BuildResult::kDone);
    // A permutation has no repeated digit, so whatever its order a set holds 6 * 6 * 6 = 216 or 7
    // * 7 * 7 = 343 numbers.
    for (int c = 2; c < 18; ++c) EXPECT_EQ(Summary(3, c), c < 12 ? "216" : "343") << c;
  }
}

}  // namespace
}  // namespace stats::class_tables_test
