/*
 * Checks the shared statistics walk from outside, through a history and a pool written for each
 * test. The first two tests build with the fixture's own setup and read back both the figures per
 * column and the summary cells. The later two compare the figures with a plain count draw by draw,
 * so the expected values come from simple loops and not from word-wise scanning. The order in a
 * test matters: the history has to be the current database when a build starts, and it is current
 * again when the build ends.
 */
#include "stats/core/engine/table_walk.hpp"

#include <gtest/gtest.h>

#include "stats/core/engine/walk_test_support.hpp"

namespace stats::walk_test {
namespace {

TEST_F(TableWalk, OmissionsRunsAndShownHits) {
  struct Case {
    const char* what;
    int records;
    std::vector<int> hits;
    int shown;
    // The seventh figure stays 0 in the cases and is not compared, since the pool count does not
    // depend on the history.
    ColumnStatistics expected;  // current, previous, max omission, current run, max run, shown hits
  };
  // In the first case record 1 is missed, 2 and 3 are hit, 4 and 5 are missed. The open omission
  // is 2, the one closed by the last hit is 0 because the hits are adjacent, and the longest run
  // is 2. In the fifth case the shown draws are records 41 to 100, so only one of the two hits
  // counts as shown.
  const Case cases[] = {
      {"hit by the 2nd and 3rd of five", 5, {2, 3}, 5, {2, 0, 2, 0, 2, 2, 0}},
      {"hit by every record", 4, {1, 2, 3, 4}, 4, {0, 0, 0, 4, 4, 4, 0}},
      {"never hit", 7, {}, 5, {7, 0, 7, 0, 0, 0, 0}},
      {"hit on the last record", 6, {2, 6}, 3, {0, 3, 3, 1, 1, 1, 0}},
      {"a hit on 40 is before the shown 60 of 100, one on 41 is shown", 100, {40, 41}, 60, {59, 0, 59, 0, 2, 1, 0}},
      {"the open omission is the longest", 10, {1, 2}, 10, {8, 0, 8, 0, 2, 2, 0}},
  };
  WritePool(AllNumbers());
  for (const Case& c : cases) {
    WriteHistory(HundredsOneAt(c.records, c.hits));
    std::vector<ColumnStatistics> stats;
    ASSERT_EQ(Build(c.shown, &stats), BuildResult::kDone) << c.what;
    const ColumnStatistics& s = stats[1];
    EXPECT_EQ(s.current_omission, c.expected.current_omission) << c.what;
    EXPECT_EQ(s.previous_omission, c.expected.previous_omission) << c.what;
    EXPECT_EQ(s.max_omission, c.expected.max_omission) << c.what;
    EXPECT_EQ(s.current_run, c.expected.current_run) << c.what;
    EXPECT_EQ(s.max_run, c.expected.max_run) << c.what;
    EXPECT_EQ(s.shown_hits, c.expected.shown_hits) << c.what;
    // The pool holds each number once, and 100 of the 1,000 start with 1.
    EXPECT_EQ(s.pool_matches, 100) << c.what;
    EXPECT_EQ(Summary(1, 1), std::to_string(c.expected.current_omission)) << c.what;
    EXPECT_EQ(Summary(2, 1), std::to_string(c.expected.previous_omission)) << c.what;
    EXPECT_EQ(Summary(4, 1), std::to_string(c.expected.shown_hits)) << c.what;
    EXPECT_EQ(Summary(6, 1), std::to_string(c.expected.max_omission)) << c.what;
    EXPECT_EQ(Summary(7, 1), std::to_string(c.expected.max_run)) << c.what;
    // A finished build leaves the history open, so it is closed before the next case writes its
    // own.
    recorddb::CloseAllDatabases();
  }
}

TEST_F(TableWalk, MissingPoolOrStopWritesNothingAndKeepsTheHistoryCurrent) {
  // No pool has been written yet, which is what makes the first build fail; WritePool must stay
  // below it.
  WriteHistory(HundredsOneAt(5, {3}));
  ASSERT_EQ(Build(5), BuildResult::kPoolUnavailable);
  EXPECT_EQ(Summary(1, 1), "") << "no summary over a pool that is not there";
  EXPECT_EQ(recorddb::GetCurrentDatabase(), fs::absolute(history_).lexically_normal());

  WritePool(AllNumbers());
  // With the pool now in place, the stop flag is what ends this build.
  stop_ = 1;
  ASSERT_EQ(Build(5), BuildResult::kStopped);
  EXPECT_EQ(Summary(1, 1), "");
  EXPECT_EQ(recorddb::GetCurrentDatabase(), fs::absolute(history_).lexically_normal());
  EXPECT_FALSE(recorddb::IsDatabaseOpen(pool_));
}

TEST_F(TableWalk, AgreesWithCountingDrawByDraw) {
  // Omissions and runs counted the plain way, draw by draw, over a history
  // whose hundreds digits come in runs and gaps of every length.
  std::vector<std::string> numbers;
  // A fixed seed gives the same draws in every run, and unsigned arithmetic wraps by definition.
  // The upper bits are taken because the low bits of such a generator repeat after short periods.
  unsigned x = 7;
  for (int i = 0; i < 400; ++i) {
    x = x * 1103515245u + 12345u;
    numbers.push_back(AllNumbers()[(x >> 16) % 1000]);
  }
  WritePool(AllNumbers());
  WriteHistory(numbers);
  std::vector<ColumnStatistics> stats;
  ASSERT_EQ(Build(60, &stats), BuildResult::kDone);
  for (int d = 0; d <= 9; ++d) {
    ColumnStatistics expected;
    int run = 0;
    for (int r = 1; r <= 400; ++r) {
      if (numbers[r - 1][0] - '0' == d) {
        // A hit closes the open omission, so it is compared with the longest before it is reset.
        expected.max_omission = std::max(expected.max_omission, expected.current_omission);
        expected.previous_omission = expected.current_omission;
        expected.current_omission = 0;
        expected.max_run = std::max(expected.max_run, ++run);
        if (r > 400 - 60) ++expected.shown_hits;
      } else {
        ++expected.current_omission;
        run = 0;
      }
    }
    // An omission still open after the last record was closed by no hit and has to be compared
    // here.
    expected.max_omission = std::max(expected.max_omission, expected.current_omission);
    EXPECT_EQ(stats[d].current_omission, expected.current_omission) << d;
    EXPECT_EQ(stats[d].previous_omission, expected.previous_omission) << d;
    EXPECT_EQ(stats[d].max_omission, expected.max_omission) << d;
    EXPECT_EQ(stats[d].current_run, run) << d;
    EXPECT_EQ(stats[d].max_run, expected.max_run) << d;
    EXPECT_EQ(stats[d].shown_hits, expected.shown_hits) << d;
  }
}

TEST_F(TableWalk, HistoriesAsShortAsTheShownDrawsOrShorterAgreeWithCountingDrawByDraw) {
  // The keys of the first records (the first without a draw before), a
  // history of one draw, of fewer draws than are shown, of one more than a
  // word of 64: number rows beside keyed rules of few and of many keys.
  WritePool(AllNumbers());
  constexpr int kShown = 60;
  // The lengths lie on both sides of the 60 shown draws and of the 64-draw word; 129 is two full
  // words and one draw.
  for (const int records : {1, 2, 59, 60, 61, 64, 65, 129}) {
    const std::vector<std::string> numbers = MixedNumbers(records, 3, [](int, std::string&) {});
    WriteHistory(numbers);
    std::vector<StatGroup> groups;
    // The groups take columns 0 to 9, 10, and 11 to 80 without a gap, which makes the 81 columns
    // counted below.
    groups.push_back(Columns(0, 10, std::make_shared<HundredsColumn>()));
    groups.push_back(Columns(10, 1, std::make_shared<RepeatColumn>(RuleMode::kKeyed)));
    groups.push_back(Columns(11, 70, std::make_shared<DigitPairColumns>()));
    const std::vector<ColumnStatistics> expected = CountDrawByDraw(numbers, groups, 81, kShown);
    grid_.Reset();
    LayOutTableFrame(grid_, kShown, 2, kShown);
    // ComputeTableStatistics takes its history from the current database, so it is opened before
    // the call.
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    std::vector<ColumnStatistics> stats;
    TableBuild build{&grid_, 2, kShown, pool_, std::string(kPassword), &stop_};
    ASSERT_EQ(ComputeTableStatistics(build, groups, {}, &stats), BuildResult::kDone) << records;
    ExpectSameStatistics(stats, expected, std::to_string(records) + " records");
    recorddb::CloseAllDatabases();
  }
}

}  // namespace
}  // namespace stats::walk_test
