// Every table the dispatch builds gives the same grid when it is built
// again from what its last build kept (the marks of its rows, the figures
// of its summary rows) as when it is built the plain way, also after the
// history changed in between.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/driver/table_dispatch.hpp"
#include "tests/support/all_numbers.hpp"
#include "tests/support/temp_folder.hpp"

namespace stats {
namespace {

constexpr std::string_view kPassword = "kept-results";
constexpr int kDraws = 700;
constexpr int kShown = 60;

class KeptResults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(recorddb::CreateDatabase(history_, {"试机号", "期号", "开奖号", "机", "球"}, kPassword));
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    unsigned x = 777;
    for (int i = 0; i < kDraws; ++i) {
      x = x * 1103515245u + 12345u;
      const std::string& number = testsupport::AllNumbers()[(x >> 16) % 1000];
      ASSERT_TRUE(recorddb::AddRecord({number, std::to_string(2020001 + i), number, "1", "1"}));
    }
    ASSERT_TRUE(recorddb::CreateDatabase(folder_ / "tj.dat", {"开奖号"}, kPassword));
    ASSERT_TRUE(recorddb::OpenDatabase(folder_ / "tj.dat", kPassword));
    for (const std::string& number : testsupport::AllNumbers()) ASSERT_TRUE(recorddb::AddRecord({number}));
    ASSERT_TRUE(recorddb::CloseDatabase(folder_ / "tj.dat"));
    ASSERT_TRUE(recorddb::SetCurrentDatabase(history_));
  }
  void TearDown() override {
    KeepDeclaredResults(true);
    recorddb::CloseAllDatabases();
  }

  // One build as the driver makes it, with the history kept open; `keep`
  // says whether it may take what earlier builds kept.
  grid::GridModel Build(const TableEntry& entry, bool keep) {
    KeepDeclaredResults(keep);
    grid::GridModel grid;
    std::atomic<int> stop{0};
    TableContext table;
    table.grid = &grid;
    table.fixed_columns = entry.fixed_columns;
    table.shown_draws = kShown;
    table.first_shown_record = kDraws - kShown + 1;
    table.run_directory = folder_.path();
    table.pool_password = std::string(kPassword);
    table.stop = &stop;
    table.digit_classes.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC);
    table.digit_classes.SetShuffledDigits({3, 1, 4, 0, 5, 9, 2, 6, 8, 7});
    table.stage1 = {"奇偶比例", "2:1", false};
    LayOutTableFrame(grid, kShown + entry.extra_draw_rows, entry.fixed_columns, kShown);
    EXPECT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    recorddb::GoToRecord(table.first_shown_record);
    entry.routines.header(table);
    entry.routines.rows(table);
    EXPECT_EQ(entry.routines.statistics(table), BuildResult::kDone);
    return grid;
  }

  testsupport::TempFolder folder_{"kept-results"};
  const std::filesystem::path history_ = folder_ / "03.dat";
};

TEST_F(KeptResults, EveryTableBuiltAgainIsTheTableBuiltThePlainWay) {
  int tables = 0;
  for (const TableEntry& entry : StandardTableDispatch().Entries()) {
    if (!entry.routines.header || !entry.routines.rows || !entry.routines.statistics) continue;
    SCOPED_TRACE(entry.number);
    const grid::GridModel plain = Build(entry, false);
    EXPECT_TRUE(Build(entry, true) == plain);
    EXPECT_TRUE(Build(entry, true) == plain);
    // A shown draw taken out and one added at the end: as many draws, the
    // same shown window, but what was kept is of another history now.
    recorddb::GoToRecord(kDraws - 50);
    recorddb::DeleteRecord();
    recorddb::PurgeRecords();
    const std::string& number = testsupport::AllNumbers()[static_cast<std::size_t>(tables * 389 % 1000)];
    ASSERT_TRUE(recorddb::AddRecord({"", std::to_string(2030001 + tables), number, "1", "1"}));
    ASSERT_EQ(recorddb::RecordCount(), kDraws);
    const grid::GridModel kept = Build(entry, true);
    EXPECT_TRUE(kept == Build(entry, false));
    ++tables;
  }
  EXPECT_GE(tables, 40);
}

}  // namespace
}  // namespace stats
