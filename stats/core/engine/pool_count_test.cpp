#include "stats/core/engine/pool_count.hpp"

#include <gtest/gtest.h>

#include "stats/core/engine/walk_test_support.hpp"

namespace stats::walk_test {
namespace {

TEST_F(TableWalk, OccurrencesAndSummedGroups) {
  WritePool(AllNumbers());
  WriteHistory({"112", "345", "121"});
  grid_.Reset();
  LayOutTableFrame(grid_, 3, 2, 3);
  grid_.SetColumnCount(22);
  const std::vector<std::string_view> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  LayOutColumnGroup(grid_, {2, "百    位", digits, 20, kGridBandColour});
  LayOutColumnGroup(grid_, {12, "组 选 号", digits, 20, kGridBandColour});
  ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
  std::vector<StatGroup> groups(2);
  groups[0] = Columns(0, 10, std::make_shared<NumberLabelRule>(GetHundredsDigit));
  groups[1] = Columns(10, 10, std::make_shared<DigitOccurrences>());
  groups[1].sums_of_groups = {0, 0, 0};
  groups[1].proportion_divisor = 3;
  std::vector<ColumnStatistics> stats;
  TableBuild build{&grid_, 2, 3, pool_, std::string(kPassword), &stop_};
  ASSERT_EQ(ComputeTableStatistics(build, groups, {}, &stats), BuildResult::kDone);
  // Digit 1 stands in draws 1 and 3: omissions count draws, not digits.
  EXPECT_EQ(stats[11].current_omission, 0);
  EXPECT_EQ(stats[11].previous_omission, 1);
  EXPECT_EQ(stats[11].max_run, 1);
  // C and the shown hits of the summed group come from the sources.
  EXPECT_EQ(stats[11].pool_matches, 300);
  EXPECT_EQ(stats[11].shown_hits, 6);  // three times the hundreds column's 2
  EXPECT_EQ(Summary(5, 11), "10");     // 300 / 1000 * 100 / 3
}

TEST_F(TableWalk, ColumnsWithoutACountConditionInAGroupThatHasOne) {
  // Columns "3" and "4" of the hundreds digits have no theory; the others
  // keep theirs, and every column its omissions and hits.
  WritePool(AllNumbers());
  WriteHistory(HundredsOneAt(5, {2}));
  grid_.Reset();
  LayOutTableFrame(grid_, 5, 2, 5);
  grid_.SetColumnCount(12);
  LayOutColumnGroup(grid_, {2, "百    位", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 20, kGridBandColour});
  ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
  StatGroup group = Columns(0, 10, std::make_shared<NumberLabelRule>(GetHundredsDigit));
  group.columns_without_condition = {3, 4, 42};  // one outside the group is ignored
  std::vector<ColumnStatistics> stats;
  TableBuild build{&grid_, 2, 5, pool_, std::string(kPassword), &stop_};
  ASSERT_EQ(ComputeTableStatistics(build, std::span<const StatGroup>(&group, 1), {}, &stats), BuildResult::kDone);
  for (int d : {3, 4}) {
    EXPECT_EQ(stats[d].pool_matches, 0);
    EXPECT_EQ(Summary(3, d), "");
    EXPECT_EQ(Summary(5, d), "");
    EXPECT_EQ(Summary(8, d), "");
    EXPECT_EQ(Summary(1, d), "5");
  }
  EXPECT_EQ(stats[5].pool_matches, 100);
  EXPECT_EQ(Summary(5, 5), "10");
  EXPECT_EQ(Summary(5, 1), "10");
  EXPECT_EQ(Summary(1, 1), "3");
}

// The pool counts taken from the number rows agree with asking every pool
// record: a number the pool holds twice counts twice, a deleted record not
// at all, a number the history never drew and a text that is not three
// digits are asked of the rule; a group that counts occurrences, and two
// groups that share columns, are asked record by record as before.
TEST_F(TableWalk, PoolCountsFromTheNumberRowsAgreeWithAskingEveryPoolNumber) {
  std::vector<std::string> pool = AllNumbers();
  pool.insert(pool.end(), {"123", "123", "455", "12", "1a3", "", "4567"});
  // "456", and the "455" added after the thousand.
  WritePool(pool, {457, 1003});
  // 200 draws that leave many numbers undrawn, some not three digits.
  std::vector<std::string> numbers;
  for (int r = 1; r <= 200; ++r) numbers.push_back(r % 41 == 0 ? "7a" : AllNumbers()[(r * 389) % 1000]);
  WriteHistory(numbers);

  const auto count = [&](RuleMode mode) {
    grid_.Reset();
    LayOutTableFrame(grid_, 30, 2, 30);
    EXPECT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    std::vector<StatGroup> groups(4);
    groups[0] = Columns(0, 70, std::make_shared<DigitColumns>(mode));
    groups[1] = Columns(70, 70, std::make_shared<DigitColumns>(mode));
    groups[1].count_occurrences = true;
    // Two groups over the same columns: each number row holds both.
    groups[2] = Columns(140, 70, std::make_shared<DigitColumns>(mode));
    groups[3] = Columns(140, 70, std::make_shared<DigitColumns>(mode));
    std::vector<ColumnStatistics> stats;
    TableBuild build{&grid_, 2, 30, pool_, std::string(kPassword), &stop_};
    EXPECT_EQ(ComputeTableStatistics(build, groups, {}, &stats), BuildResult::kDone);
    recorddb::CloseAllDatabases();
    return stats;
  };
  const std::vector<ColumnStatistics> plain = count(RuleMode::kPlain);
  const std::vector<ColumnStatistics> by_number = count(RuleMode::kPoolAsDraw);
  ASSERT_EQ(plain.size(), 210u);
  ASSERT_EQ(by_number.size(), 210u);
  for (std::size_t k = 0; k < plain.size(); ++k) {
    EXPECT_EQ(by_number[k].pool_matches, plain[k].pool_matches) << "column " << k;
  }
  // The plain count itself: digit 1 first in 100 numbers, one more "123"
  // counted, "12" and "1a3" too.
  EXPECT_EQ(plain[1].pool_matches, 100 + 2 + 2);
  EXPECT_EQ(plain[4].pool_matches, 100 - 1 + 1) << "one \"456\" deleted, one \"455\" kept, \"4567\" counted";
  EXPECT_EQ(plain[140 + 1].pool_matches, 2 * (100 + 2 + 2)) << "two groups over one column";
}

TEST_F(TableWalk, PoolCountsByKeyAgreeWithAskingEveryPoolRecord) {
  // A number twice, a deleted record, texts that are not three digits (one
  // that starts with a key's digit), numbers of digit 0 that have no key.
  std::vector<std::string> pool = AllNumbers();
  pool.insert(pool.end(), {"123", "123", "905", "12", "1a3", "", "4567", "0"});
  // "457", and the "905" added after the thousand.
  WritePool(pool, {458, 1003});
  WriteHistory(HundredsOneAt(20, {3}));
  const auto count = [&](bool keyed) {
    grid_.Reset();
    LayOutTableFrame(grid_, 10, 2, 10);
    EXPECT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    StatGroup group = Columns(0, 10, std::make_shared<FirstDigitKeyed>(keyed));
    FirstDigitKeyed::asks = 0;
    std::vector<ColumnStatistics> stats;
    TableBuild build{&grid_, 2, 10, pool_, std::string(kPassword), &stop_};
    EXPECT_EQ(ComputeTableStatistics(build, std::span<const StatGroup>(&group, 1), {}, &stats), BuildResult::kDone);
    recorddb::CloseAllDatabases();
    return stats;
  };
  const std::vector<ColumnStatistics> keyed = count(true);
  const int keyed_asks = FirstDigitKeyed::asks;
  const std::vector<ColumnStatistics> plain = count(false);
  ASSERT_EQ(keyed.size(), 10u);
  for (std::size_t k = 0; k < keyed.size(); ++k) EXPECT_EQ(keyed[k].pool_matches, plain[k].pool_matches) << k;
  EXPECT_EQ(plain[1].pool_matches, 100 + 2 + 2) << "\"123\" twice more, \"12\" and \"1a3\"";
  EXPECT_EQ(plain[4].pool_matches, 100 - 1 + 1) << "one \"457\" deleted, \"4567\" counted";
  EXPECT_EQ(plain[9].pool_matches, 100);
  EXPECT_EQ(plain[0].pool_matches, 100 + 1);
  // The walk's 20 draws, then the nine keys, the hundred numbers of digit 0
  // and the four texts without a key ("1a3" has the key of digit 1).
  EXPECT_EQ(keyed_asks, 20 + 9 + 100 + 4);
}

}  // namespace
}  // namespace stats::walk_test
