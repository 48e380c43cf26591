// Every table the dispatch builds gives the same grid when it is built
// again from what its last build kept (the marks of its rows, the figures
// of its summary rows) as when it is built the plain way, also after the
// history changed in between; and every rule with hit keys keys a run of
// draws in one call as it keys each draw alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/digits.hpp"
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
  // says whether it may take what earlier builds kept. `declared`: where
  // the build's declaration is kept, for a declared table.
  grid::GridModel Build(const TableEntry& entry, bool keep, std::shared_ptr<DeclaredTableState>* declared = nullptr) {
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
    if (declared) *declared = table.declared;
    return grid;
  }

  // Builds every declared table twice and hands over the rules of each of
  // its groups from both builds, prepared alike, with the group's index.
  template <typename F>
  void ForEachRuleOfTwoBuilds(F f) {
    for (const TableEntry& entry : StandardTableDispatch().Entries()) {
      if (!entry.routines.header || !entry.routines.rows || !entry.routines.statistics) continue;
      SCOPED_TRACE(entry.number);
      TableContext first, second;
      Build(entry, false, &first.declared);
      Build(entry, false, &second.declared);
      const TableDeclaration* a = BuiltDeclaration(first);
      const TableDeclaration* b = BuiltDeclaration(second);
      if (!a) continue;
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(a->groups.size(), b->groups.size());
      for (std::size_t g = 0; g < a->groups.size(); ++g)
        f(*a->groups[g].statistics.rule, *b->groups[g].statistics.rule, g);
    }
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

// The rules of two builds, prepared alike: one keys each draw alone, the
// other whole runs at once (the whole history, a first record alone, runs
// that start and end inside a word of 64 records, the last draws); the draw
// a run hands over is the one the walk hands a rule draw by draw.
TEST_F(KeptResults, EveryKeyedRuleKeysARunAsItKeysEachDraw) {
  const recorddb::RecordTable* history = recorddb::CurrentTable();
  ASSERT_NE(history, nullptr);
  const std::span<const std::int16_t> numbers = history->ThreeDigitNumbers(2);
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kDraws));
  const auto run = [&](int first, int count) {
    return NumberedDraws(numbers.subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count)), first,
                         first > 1 ? numbers[static_cast<std::size_t>(first - 2)] : -1);
  };
  const NumberedDraws all = run(1, kDraws);
  for (int r = 1; r <= kDraws; ++r) {
    const DrawContext d = all[static_cast<std::size_t>(r - 1)];
    const std::string_view number = history->Field(static_cast<std::size_t>(r - 1), 2);
    ASSERT_EQ(d.number, number);
    ASSERT_EQ(d.record, r);
    ASSERT_EQ(d.index, numbers[static_cast<std::size_t>(r - 1)]);
    if (r == 1) {
      ASSERT_EQ(d.previous, "a");
      ASSERT_EQ(d.previous_index, -1);
      ASSERT_EQ(d.previous_number, -1);
      continue;
    }
    const std::string_view before = history->Field(static_cast<std::size_t>(r - 2), 2);
    ASSERT_EQ(d.previous_number, numbers[static_cast<std::size_t>(r - 2)]);
    const InlineText<3> sorted = GetSortedDigits(before);
    ASSERT_EQ(d.previous, sorted.view());
    ASSERT_EQ(d.previous_index,
              (sorted.data()[0] - '0') * 100 + (sorted.data()[1] - '0') * 10 + (sorted.data()[2] - '0'));
  }
  const std::vector<std::pair<int, int>> runs = {{1, kDraws}, {1, 1}, {2, 63}, {65, 64}, {100, 29}, {kDraws - 64, 65}};
  int keyed_rules = 0;
  ForEachRuleOfTwoBuilds([&](const ColumnRule& one, const ColumnRule& many, std::size_t g) {
    if (one.HitKeyCount() == 0) return;
    ++keyed_rules;
    for (const auto& [first, count] : runs) {
      const NumberedDraws draws = run(first, count);
      std::vector<int> keys(static_cast<std::size_t>(count), -7);
      many.HitKeys(draws, keys);
      for (std::size_t i = 0; i < draws.size(); ++i) {
        ASSERT_EQ(keys[i], one.HitKey(draws[i])) << "group " << g << ", record " << first + static_cast<int>(i);
      }
    }
  });
  // The repeat columns of 综 合 表, the key of 和 尾 表, the span
  // difference of 跨 散 度 and the two same-place groups of Tav 位 和 at least.
  EXPECT_GE(keyed_rules, 5);
}

// The columns a rule names under each of its keys, as the first answer of
// the key gave them (a key stands for all its answers): a later answer of
// the key must name the same columns, as often, in any order.
class ColumnsOfKeys {
 public:
  explicit ColumnsOfKeys(int keys) : of_key_(static_cast<std::size_t>(keys)) {}
  ::testing::AssertionResult Same(int key, std::span<const int> answer) {
    std::vector<int> hits(answer.begin(), answer.end());
    std::sort(hits.begin(), hits.end());
    std::optional<std::vector<int>>& first = of_key_[static_cast<std::size_t>(key)];
    if (!first) first = hits;
    if (hits == *first) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "key " << key << " named other columns before";
  }

 private:
  std::vector<std::optional<std::vector<int>>> of_key_;
};

// A rule with hit keys names for every draw what it names for the first
// draw of the same key, as often, in any order (the walk asks it once per
// key): its keys, worked out from the numbers, agree with the columns it
// names the plain way, from the draw's texts alone.
TEST_F(KeptResults, EveryKeyedRuleNamesForADrawWhatItNamesForItsKey) {
  const recorddb::RecordTable* history = recorddb::CurrentTable();
  ASSERT_NE(history, nullptr);
  const std::span<const std::int16_t> numbers = history->ThreeDigitNumbers(2);
  const NumberedDraws all(numbers, 1, -1);
  int keyed_rules = 0;
  ForEachRuleOfTwoBuilds([&](const ColumnRule& plain, const ColumnRule& keyed, std::size_t g) {
    const int keys = keyed.HitKeyCount();
    if (keys == 0) return;
    ++keyed_rules;
    ColumnsOfKeys of_keys(keys);
    std::vector<int> room(512);
    std::string previous = "a";
    for (int r = 1; r <= kDraws; ++r) {
      const std::string_view number = history->Field(static_cast<std::size_t>(r - 1), 2);
      const int key = keyed.HitKey(all[static_cast<std::size_t>(r - 1)]);
      const int n = plain.Hits(DrawContext{number, previous, r}, HitBuffer(room));
      previous = std::string(GetSortedDigits(number));
      if (key < 0 || key >= keys) continue;  // a draw without a key is asked itself
      ASSERT_TRUE(of_keys.Same(key, std::span(room).first(static_cast<std::size_t>(n))))
          << "group " << g << ", record " << r;
    }
  });
  EXPECT_GE(keyed_rules, 5);
}

// A rule with pool keys names for every three-digit number what it names
// for the first number of the same key, as often, in any order (the pool
// pass asks it once per key).
TEST_F(KeptResults, EveryPoolKeyedRuleNamesForANumberWhatItNamesForItsKey) {
  int pool_keyed_rules = 0;
  ForEachRuleOfTwoBuilds([&](const ColumnRule& plain, const ColumnRule& keyed, std::size_t g) {
    const int keys = keyed.PoolKeyCount();
    if (keys == 0) return;
    ++pool_keyed_rules;
    ColumnsOfKeys of_keys(keys);
    std::vector<int> room(512);
    for (const std::string& number : testsupport::AllNumbers()) {
      const int key = keyed.PoolKey(number);
      ASSERT_GE(key, 0) << number;
      ASSERT_LT(key, keys) << number;
      const int n = plain.PoolHits(number, HitBuffer(room));
      ASSERT_TRUE(of_keys.Same(key, std::span(room).first(static_cast<std::size_t>(n))))
          << "group " << g << ", number " << number;
    }
  });
  // The value rules of the basic tables and of most others.
  EXPECT_GE(pool_keyed_rules, 20);
}

}  // namespace
}  // namespace stats
