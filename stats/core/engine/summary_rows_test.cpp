/*
 * Checks the pool-based summary cells against hand-worked values, by building a whole table from a
 * small pool and history and reading the grid back. The cases sit on the rounding edges and on
 * both sides of the red limit; a second test takes an empty pool.
 */
#include "stats/core/engine/summary_rows.hpp"

#include <gtest/gtest.h>

#include "stats/core/engine/walk_test_support.hpp"

namespace stats::walk_test {
namespace {

// The likelihood expected is (X + 1) * C / T, so X 19 with 100 of 1000 gives exactly 2, which is
// not red, and X 20 gives 2.1, which is.
TEST_F(TableWalk, TheoreticalRowsAndTheRedLikelihood) {
  // Column "1" counts the pool numbers of hundreds digit 1: C of T.
  struct Case {
    const char* what;
    int pool_ones;   // C
    int pool_size;   // T
    int shown;       // N (also the history length)
    int omission;    // X: draws after the last hit
    const char* theory;
    const char* proportion;
    const char* likelihood;
    bool red;
  };
  const Case cases[] = {
      {"C 100 of 1000, N 60", 100, 1000, 60, 9, "6", "10", "1", false},
      {"N 65 rounds 6.5 up", 100, 1000, 65, 9, "7", "10", "1", false},
      {"X 19 gives exactly 2", 100, 1000, 60, 19, "6", "10", "2", false},
      {"X 20 gives 2.1, red", 100, 1000, 60, 20, "6", "10", "2.1", true},
      {"C 51, X 39: 2.04 shows 2 and is red", 51, 1000, 60, 39, "3", "5", "2", true},
      {"X 0 with half the pool: 0.5", 500, 1000, 60, 0, "30", "50", "0.5", false},
      {"X 3 with half the pool: exactly 2.00", 500, 1000, 60, 3, "30", "50", "2", false},
      {"X 4 with half the pool: 2.5, red", 500, 1000, 60, 4, "30", "50", "2.5", true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pool(c.pool_size, "000");
    for (int i = 0; i < c.pool_ones; ++i) pool[i] = "100";
    WritePool(pool);
    // Draws count from 1, so with N 60 and X 19 the last hit is draw 41, and draws 42 to 60 miss.
    WriteHistory(HundredsOneAt(c.shown, {c.shown - c.omission}));
    ASSERT_EQ(Build(c.shown), BuildResult::kDone) << c.what;
    EXPECT_EQ(Summary(3, 1), c.theory) << c.what;
    EXPECT_EQ(Summary(5, 1), c.proportion) << c.what;
    EXPECT_EQ(Summary(8, 1), c.likelihood) << c.what;
    const int row = SummaryRow(grid_, 8);
    // Comparing with c.red tests both directions: the mark has to be present in the red cases and
    // absent in the others.
    EXPECT_EQ(grid_.HasOwnBackColour(row, 3) && grid_.BackColour(row, 3) == kMarkRed, c.red) << c.what;
    // A column no pool number meets: 0 everywhere and never red.
    EXPECT_EQ(Summary(3, 5), "0") << c.what;
    EXPECT_EQ(Summary(8, 5), "0") << c.what;
    // Closed before the next case writes its own pool and history.
    recorddb::CloseAllDatabases();
  }
}

TEST_F(TableWalk, EmptyPoolLeavesTheQuotientsEmpty) {
  WritePool({});
  WriteHistory(HundredsOneAt(5, {3}));
  ASSERT_EQ(Build(5), BuildResult::kDone);
  // The omission comes from the history alone, so it is written even without a pool: a hit at draw
  // 3 of 5 leaves two draws after it.
  EXPECT_EQ(Summary(1, 1), "2");
  EXPECT_EQ(Summary(3, 1), "");
  EXPECT_EQ(Summary(5, 1), "");
  EXPECT_EQ(Summary(8, 1), "");
}

}  // namespace
}  // namespace stats::walk_test
