#include "stats/core/engine/table_walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "tests/support/temp_folder.hpp"

namespace stats {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kPassword = "pool-password";

// One table of ten columns "0".."9" for the hundreds digit, on two fixed
// columns, over a history and a pool written for the test.
class TableWalk : public ::testing::Test {
 protected:
  void TearDown() override { recorddb::CloseAllDatabases(); }

  void WriteHistory(const std::vector<std::string>& numbers) {
    ASSERT_TRUE(recorddb::CreateDatabase(history_, {"试机号", "期号", "开奖号", "机", "球"}, kPassword));
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    int issue = 2026001;
    for (const std::string& n : numbers) ASSERT_TRUE(recorddb::AddRecord({"", std::to_string(issue++), n}));
    ASSERT_TRUE(recorddb::CloseDatabase(history_));
  }
  // The pool of `numbers`, the records `deleted` (1-based) marked deleted.
  void WritePool(const std::vector<std::string>& numbers, std::initializer_list<int> deleted = {}) {
    ASSERT_TRUE(recorddb::CreateDatabase(pool_, {"开奖号"}, kPassword));
    ASSERT_TRUE(recorddb::OpenDatabase(pool_, kPassword));
    for (const std::string& n : numbers) ASSERT_TRUE(recorddb::AddRecord({n}));
    for (const int record : deleted) {
      recorddb::GoToRecord(record);
      recorddb::DeleteRecord();
    }
    ASSERT_TRUE(recorddb::CloseDatabase(pool_));
  }
  static std::vector<std::string> AllNumbers() {
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i) {
      out.push_back({char('0' + i / 100), char('0' + i / 10 % 10), char('0' + i % 10)});
    }
    return out;
  }
  // `count` numbers of a fixed sequence over all numbers, each passed to
  // `change(record, number)` first.
  template <typename Change>
  static std::vector<std::string> MixedNumbers(int count, unsigned seed, Change change) {
    std::vector<std::string> out;
    unsigned x = seed;
    for (int r = 1; r <= count; ++r) {
      x = x * 1103515245u + 12345u;
      std::string n = AllNumbers()[(x >> 16) % 1000];
      change(r, n);
      out.push_back(n);
    }
    return out;
  }
  // A history of `count` draws whose hundreds digit is 1 exactly at the
  // given (1-based) records and 0 elsewhere.
  static std::vector<std::string> HundredsOneAt(int count, std::vector<int> hits) {
    std::vector<std::string> out(count, "000");
    for (int r : hits) out[r - 1] = "100";
    return out;
  }

  // Lays the frame and the header, then runs the walk.
  BuildResult Build(int shown, std::vector<ColumnStatistics>* stats = nullptr) {
    grid_.Reset();
    LayOutTableFrame(grid_, shown, 2, shown);
    grid_.SetColumnCount(12);
    LayOutColumnGroup(grid_, {2, "百    位", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 20, kGridBandColour});
    EXPECT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    StatGroup group = Columns(0, 10, std::make_shared<NumberLabelRule>(GetHundredsDigit));
    TableBuild build{&grid_, 2, shown, pool_, std::string(kPassword), &stop_};
    return ComputeTableStatistics(build, std::span<const StatGroup>(&group, 1), {}, stats);
  }
  // Summary row i (1-based) of digit column d.
  std::string Summary(int i, int d) const { return std::string(grid_.ReadCell(SummaryRow(grid_, i), 2 + d)); }

  testsupport::TempFolder folder_{"table-walk"};
  const fs::path history_ = folder_ / "03.dat";
  const fs::path pool_ = folder_ / "tj.dat";
  grid::GridModel grid_;
  std::atomic<int> stop_{0};
};

TEST_F(TableWalk, OmissionsRunsAndShownHits) {
  struct Case {
    const char* what;
    int records;
    std::vector<int> hits;
    int shown;
    ColumnStatistics expected;  // current, previous, max omission, current run, max run, shown hits
  };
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
    EXPECT_EQ(s.pool_matches, 100) << c.what;
    EXPECT_EQ(Summary(1, 1), std::to_string(c.expected.current_omission)) << c.what;
    EXPECT_EQ(Summary(2, 1), std::to_string(c.expected.previous_omission)) << c.what;
    EXPECT_EQ(Summary(4, 1), std::to_string(c.expected.shown_hits)) << c.what;
    EXPECT_EQ(Summary(6, 1), std::to_string(c.expected.max_omission)) << c.what;
    EXPECT_EQ(Summary(7, 1), std::to_string(c.expected.max_run)) << c.what;
    recorddb::CloseAllDatabases();
  }
}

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
    WriteHistory(HundredsOneAt(c.shown, {c.shown - c.omission}));
    ASSERT_EQ(Build(c.shown), BuildResult::kDone) << c.what;
    EXPECT_EQ(Summary(3, 1), c.theory) << c.what;
    EXPECT_EQ(Summary(5, 1), c.proportion) << c.what;
    EXPECT_EQ(Summary(8, 1), c.likelihood) << c.what;
    const int row = SummaryRow(grid_, 8);
    EXPECT_EQ(grid_.HasOwnBackColour(row, 3) && grid_.BackColour(row, 3) == kMarkRed, c.red) << c.what;
    // A column no pool number meets: 0 everywhere and never red.
    EXPECT_EQ(Summary(3, 5), "0") << c.what;
    EXPECT_EQ(Summary(8, 5), "0") << c.what;
    recorddb::CloseAllDatabases();
  }
}

TEST_F(TableWalk, EmptyPoolLeavesTheQuotientsEmpty) {
  WritePool({});
  WriteHistory(HundredsOneAt(5, {3}));
  ASSERT_EQ(Build(5), BuildResult::kDone);
  EXPECT_EQ(Summary(1, 1), "2");
  EXPECT_EQ(Summary(3, 1), "");
  EXPECT_EQ(Summary(5, 1), "");
  EXPECT_EQ(Summary(8, 1), "");
}

TEST_F(TableWalk, MissingPoolOrStopWritesNothingAndKeepsTheHistoryCurrent) {
  WriteHistory(HundredsOneAt(5, {3}));
  ASSERT_EQ(Build(5), BuildResult::kPoolUnavailable);
  EXPECT_EQ(Summary(1, 1), "") << "no summary over a pool that is not there";
  EXPECT_EQ(recorddb::GetCurrentDatabase(), fs::absolute(history_).lexically_normal());

  WritePool(AllNumbers());
  stop_ = 1;
  ASSERT_EQ(Build(5), BuildResult::kStopped);
  EXPECT_EQ(Summary(1, 1), "");
  EXPECT_EQ(recorddb::GetCurrentDatabase(), fs::absolute(history_).lexically_normal());
  EXPECT_FALSE(recorddb::IsDatabaseOpen(pool_));
}

// A rule that names digits of the number, once for every occurrence.
class DigitOccurrences : public ColumnRule {
 public:
  int Hits(const DrawContext& d, HitBuffer out) const override { return PoolHits(d.number, out); }
  int PoolHits(std::string_view n, HitBuffer out) const override {
    for (int i = 0; i < 3; ++i) out[i] = n[i] - '0';
    return 3;
  }
};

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

TEST_F(TableWalk, AgreesWithCountingDrawByDraw) {
  // Omissions and runs counted the plain way, draw by draw, over a history
  // whose hundreds digits come in runs and gaps of every length.
  std::vector<std::string> numbers;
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
    expected.max_omission = std::max(expected.max_omission, expected.current_omission);
    EXPECT_EQ(stats[d].current_omission, expected.current_omission) << d;
    EXPECT_EQ(stats[d].previous_omission, expected.previous_omission) << d;
    EXPECT_EQ(stats[d].max_omission, expected.max_omission) << d;
    EXPECT_EQ(stats[d].current_run, run) << d;
    EXPECT_EQ(stats[d].max_run, expected.max_run) << d;
    EXPECT_EQ(stats[d].shown_hits, expected.shown_hits) << d;
  }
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

// How a test rule tells the walk what it depends on; the columns it names
// are the same in every mode. kPoolAsDraw: number only and keyed by the
// number (fewer keys than numbers), and the pool counts may come from what
// the walk learnt of each number.
// The walk's figures of every column against those counted another way.
void ExpectSameStatistics(const std::vector<ColumnStatistics>& stats, const std::vector<ColumnStatistics>& expected,
                          const std::string& what) {
  ASSERT_EQ(stats.size(), expected.size()) << what;
  for (std::size_t k = 0; k < stats.size(); ++k) {
    const ColumnStatistics& s = stats[k];
    const ColumnStatistics& e = expected[k];
    EXPECT_EQ(s.current_omission, e.current_omission) << what << " column " << k;
    EXPECT_EQ(s.previous_omission, e.previous_omission) << what << " column " << k;
    EXPECT_EQ(s.max_omission, e.max_omission) << what << " column " << k;
    EXPECT_EQ(s.current_run, e.current_run) << what << " column " << k;
    EXPECT_EQ(s.max_run, e.max_run) << what << " column " << k;
    EXPECT_EQ(s.shown_hits, e.shown_hits) << what << " column " << k;
  }
}

// kKept: a number rule that hands the walk the columns of every number it
// worked out beforehand (KeptHits).
enum class RuleMode { kPlain, kNumberOnly, kKeyed, kPoolAsDraw, kKept };

// Column 0-9: the first character as a digit; 10-19: each digit character,
// once per occurrence; 20-69: the number mod 50. Texts that are not three
// digits are named by what digits they hold.
class DigitColumns : public ColumnRule {
 public:
  explicit DigitColumns(RuleMode mode) : mode_(mode) {}
  int Hits(const DrawContext& d, HitBuffer out) const override { return PoolHits(d.number, out); }
  int PoolHits(std::string_view n, HitBuffer out) const override {
    int k = 0;
    int value = 0;
    if (!n.empty() && n[0] >= '0' && n[0] <= '9') out[k++] = n[0] - '0';
    for (char c : n) {
      if (c < '0' || c > '9') continue;
      out[k++] = 10 + (c - '0');
      value = value * 10 + (c - '0');
    }
    out[k++] = 20 + value % 50;
    return k;
  }
  bool DependsOnlyOnNumber() const override {
    return mode_ == RuleMode::kNumberOnly || mode_ == RuleMode::kPoolAsDraw || mode_ == RuleMode::kKept;
  }
  bool PoolHitsEqualHits() const override { return mode_ == RuleMode::kPoolAsDraw || mode_ == RuleMode::kKept; }
  // kKept: the columns of every number, one table for the process that
  // every kKept rule shares; the walk keeps its number rows by that table.
  std::optional<std::span<const int>> KeptHits(int index) const override {
    if (mode_ != RuleMode::kKept) return std::nullopt;
    ++kept_asks;
    return (*Kept())[static_cast<std::size_t>(index)];
  }
  std::shared_ptr<const void> KeptAnswers() const override {
    return mode_ == RuleMode::kKept ? Kept() : nullptr;
  }
  static inline int kept_asks = 0;
  // kPoolAsDraw: keys for half the numbers only, the others asked with Hits.
  int HitKeyCount() const override {
    return mode_ == RuleMode::kKeyed ? 1000 : mode_ == RuleMode::kPoolAsDraw ? 500 : 0;
  }
  int HitKey(const DrawContext& d) const override {
    if (d.number.size() != 3) return -1;
    int index = 0;
    for (char c : d.number) {
      if (c < '0' || c > '9') return -1;
      index = index * 10 + (c - '0');
    }
    return index < HitKeyCount() ? index : -1;
  }

 private:
  static const std::shared_ptr<const std::vector<std::vector<int>>>& Kept() {
    static const auto kept = [] {
      auto all = std::make_shared<std::vector<std::vector<int>>>();
      for (int i = 0; i < 1000; ++i) {
        int out[8];
        const int n = DigitColumns(RuleMode::kPlain).PoolHits(IndexNumber(i), HitBuffer(out));
        all->emplace_back(out, out + n);
      }
      return std::shared_ptr<const std::vector<std::vector<int>>>(std::move(all));
    }();
    return kept;
  }
  RuleMode mode_;
};

// One column, hit when the draw's first character is among the digits of
// the draw before; keyed by that.
class RepeatColumn : public ColumnRule {
 public:
  explicit RepeatColumn(RuleMode mode) : mode_(mode) {}
  int Hits(const DrawContext& d, HitBuffer out) const override {
    if (HitKey(d) == 0) return 0;
    out[0] = 0;
    return 1;
  }
  int PoolHits(std::string_view, HitBuffer) const override { return 0; }
  int HitKeyCount() const override { return mode_ == RuleMode::kKeyed ? 2 : 0; }
  int HitKey(const DrawContext& d) const override {
    return !d.number.empty() && d.previous.find(d.number[0]) != std::string_view::npos ? 1 : 0;
  }

 private:
  RuleMode mode_;
};

TEST_F(TableWalk, RulesAskedOncePerNumberOrKeyAgreeWithCountingDrawByDraw) {
  // 300 draws: random numbers, texts that are not three digits, and one
  // hundreds digit held from record 65 to 200 (runs across whole words of
  // 64 draws); the 70 shown draws start inside a word. The digit columns
  // come twice, the second time from column 71 and counting hits, not
  // occurrences, so that the table spans three words of columns.
  const std::vector<std::string> numbers = MixedNumbers(300, 11, [](int r, std::string& n) {
    if (r >= 65 && r <= 200) n[0] = '7';
    if (r % 37 == 0) n = n[0] == '7' ? "72" : "12";
    if (r % 53 == 0) n = n[0] == '7' ? "7a3" : "1a3";
  });
  WritePool(AllNumbers());
  WriteHistory(numbers);
  constexpr int kShown = 70;
  constexpr int kSecond = 71;  // the second digit group
  constexpr int kColumns = kSecond + 70;

  // The plain count: the columns each draw names, as often as it names them.
  std::vector<ColumnStatistics> expected(kColumns);
  {
    const DigitColumns digits(RuleMode::kPlain);
    const RepeatColumn repeat(RuleMode::kPlain);
    std::vector<int> run(kColumns, 0);
    std::string previous = "a";
    for (int r = 1; r <= 300; ++r) {
      const std::string& n = numbers[static_cast<std::size_t>(r - 1)];
      const DrawContext draw{n, previous, r};
      int out[80];
      std::vector<int> named(kColumns, 0);
      for (int i = 0, count = digits.Hits(draw, out); i < count; ++i) ++named[static_cast<std::size_t>(out[i])];
      for (int i = 0, count = repeat.Hits(draw, out); i < count; ++i) ++named[static_cast<std::size_t>(70 + out[i])];
      for (int i = 0, count = digits.Hits(draw, out); i < count; ++i) {
        ++named[static_cast<std::size_t>(kSecond + out[i])];
      }
      for (int k = 0; k < kColumns; ++k) {
        ColumnStatistics& e = expected[static_cast<std::size_t>(k)];
        if (named[static_cast<std::size_t>(k)] > 0) {
          e.max_omission = std::max(e.max_omission, e.current_omission);
          e.previous_omission = e.current_omission;
          e.current_omission = 0;
          e.max_run = std::max(e.max_run, ++run[static_cast<std::size_t>(k)]);
          // The first digit group counts occurrences, the others hits.
          if (r > 300 - kShown) e.shown_hits += k < 70 ? named[static_cast<std::size_t>(k)] : 1;
        } else {
          ++e.current_omission;
          run[static_cast<std::size_t>(k)] = 0;
        }
      }
      previous = std::string(GetSortedDigits(n));
    }
    for (int k = 0; k < kColumns; ++k) {
      ColumnStatistics& e = expected[static_cast<std::size_t>(k)];
      e.max_omission = std::max(e.max_omission, e.current_omission);
      e.current_run = run[static_cast<std::size_t>(k)];
    }
  }
  // The pivot of the test: record 65 to 200 all hit column 7.
  EXPECT_EQ(expected[7].max_run, 136);

  // kKept twice: the second walk takes the number rows the first kept.
  int walks_kept = 0;
  for (const RuleMode mode : {RuleMode::kPlain, RuleMode::kNumberOnly, RuleMode::kKeyed, RuleMode::kPoolAsDraw,
                              RuleMode::kKept, RuleMode::kKept}) {
    const int m = static_cast<int>(mode) + (mode == RuleMode::kKept ? 10 * walks_kept++ : 0);
    DigitColumns::kept_asks = 0;
    grid_.Reset();
    LayOutTableFrame(grid_, kShown, 2, kShown);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    std::vector<StatGroup> groups(3);
    groups[0] = Columns(0, 20 + 50, std::make_shared<DigitColumns>(mode));
    groups[0].count_occurrences = true;
    groups[1] = Columns(70, 1, std::make_shared<RepeatColumn>(mode));
    groups[2] = Columns(kSecond, 20 + 50, std::make_shared<DigitColumns>(mode));
    std::vector<ColumnStatistics> stats;
    TableBuild build{&grid_, 2, kShown, pool_, std::string(kPassword), &stop_};
    ASSERT_EQ(ComputeTableStatistics(build, groups, {}, &stats), BuildResult::kDone) << m;
    ExpectSameStatistics(stats, expected, "mode " + std::to_string(m));
    if (mode == RuleMode::kKept) {
      // The first walk learns all 1,000 numbers for both digit groups; the second asks nothing.
      EXPECT_EQ(DigitColumns::kept_asks, walks_kept == 1 ? 2000 : 0) << m;
    }
    // The pool counts too: every number once, each digit once per occurrence.
    EXPECT_EQ(stats[3].pool_matches, 100) << m;
    EXPECT_EQ(stats[13].pool_matches, 300) << m;
    EXPECT_EQ(stats[20].pool_matches, 20) << m;
    // Counting hits, a number holding a digit twice counts for it once.
    EXPECT_EQ(stats[kSecond + 13].pool_matches, 271) << m;
    EXPECT_EQ(stats[kSecond + 3].pool_matches, 100) << m;
    recorddb::CloseAllDatabases();
  }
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

// Column 0-9: the hundreds digit, as a number rule: ten different number
// rows over a whole history.
class HundredsColumn : public NumberRule {
 public:
  int PoolHits(std::string_view n, HitBuffer out) const override {
    if (n.empty() || n[0] < '0' || n[0] > '9') return 0;
    out[0] = n[0] - '0';
    return 1;
  }
};

// Over two words of columns: the hundreds digit d in column d and its
// parity in column 64 + d % 2 (five number rows to each of those two
// columns), a text that is not three digits in column 69 as well, and the
// other columns never named.
class HundredsAndParityColumns : public NumberRule {
 public:
  int PoolHits(std::string_view n, HitBuffer out) const override {
    int count = 0;
    if (n.size() != 3) out[count++] = 69;
    if (n.empty() || n[0] < '0' || n[0] > '9') return count;
    out[count++] = n[0] - '0';
    out[count++] = 64 + (n[0] - '0') % 2;
    return count;
  }
};

// 70 columns keyed by the draw's first digit d and the first of the sorted
// digits p of the draw before (100 keys, and one more for a draw without
// them, the first record's among them): columns d, 10 + p and
// 20 + d * p % 50.
class DigitPairColumns : public ColumnRule {
 public:
  static constexpr int kNone = 100;
  int Hits(const DrawContext& d, HitBuffer out) const override {
    const int key = HitKey(d);
    if (key == kNone) return 0;
    out[0] = key / 10;
    out[1] = 10 + key % 10;
    out[2] = 20 + (key / 10) * (key % 10) % 50;
    return 3;
  }
  int PoolHits(std::string_view, HitBuffer) const override { return 0; }
  int HitKeyCount() const override { return kNone + 1; }
  int HitKey(const DrawContext& d) const override {
    const auto digit = [](std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; };
    if (!digit(d.number) || !digit(d.previous)) return kNone;
    return (d.number[0] - '0') * 10 + (d.previous[0] - '0');
  }
};

// The statistics of `groups` (each counting a column once per draw) counted
// the plain way: every rule asked for every draw, the draws one by one.
std::vector<ColumnStatistics> CountDrawByDraw(const std::vector<std::string>& numbers,
                                              std::span<const StatGroup> groups, int columns, int shown) {
  std::vector<ColumnStatistics> stats(static_cast<std::size_t>(columns));
  std::vector<int> run(static_cast<std::size_t>(columns), 0);
  std::string previous = "a";
  const int records = static_cast<int>(numbers.size());
  for (int r = 1; r <= records; ++r) {
    const std::string& n = numbers[static_cast<std::size_t>(r - 1)];
    const DrawContext draw{n, previous, r};
    std::vector<bool> hit(static_cast<std::size_t>(columns), false);
    for (const StatGroup& group : groups) {
      int out[512];
      const int count = group.rule->Hits(draw, HitBuffer(out));
      for (int i = 0; i < count; ++i) hit[static_cast<std::size_t>(group.first + out[i])] = true;
    }
    for (std::size_t k = 0; k < stats.size(); ++k) {
      ColumnStatistics& e = stats[k];
      if (hit[k]) {
        e.max_omission = std::max(e.max_omission, e.current_omission);
        e.previous_omission = e.current_omission;
        e.current_omission = 0;
        e.max_run = std::max(e.max_run, ++run[k]);
        if (r > records - shown) ++e.shown_hits;
      } else {
        ++e.current_omission;
        run[k] = 0;
      }
    }
    previous = std::string(GetSortedDigits(n));
  }
  for (std::size_t k = 0; k < stats.size(); ++k) {
    stats[k].max_omission = std::max(stats[k].max_omission, stats[k].current_omission);
    stats[k].current_run = run[k];
  }
  return stats;
}

TEST_F(TableWalk, EveryWayOfTurningRowsIntoColumnsAgreesWithCountingDrawByDraw) {
  // 3,000 draws, some texts not three digits, one hundreds digit held over
  // 150 records; 130 shown. The tables below take each way the walk has of
  // turning the draws' rows into columns (table_walk.cpp, phase 2): ten
  // distinct number rows and a rule of two keys (the distinct rows and the
  // records of each key, unshown draws without rows of their own), a
  // distinct rows over more than 64 columns, some named by several rows,
  // some only by texts that are not three digits, some by none, a
  // thousand number rows (a transpose) beside that rule, a rule with a
  // key per number that the draw before matters to (a row of its own for
  // every draw) beside it, that rule alone (number rows naming nothing),
  // that rule twice, as two keyed groups, and that rule beside number rows
  // kept from an earlier walk (every number's row known from the start);
  // then a keyed rule of many keys and columns (the key rows of more than
  // one word) beside the number rows, alone, and twice.
  // The same history also with every draw of three digits, as the
  // program's own histories are, for the walk's ways that count on it.
  for (const bool only_three_digits : {false, true}) {
  SCOPED_TRACE(only_three_digits ? "three digits only" : "with other texts");
  const std::vector<std::string> numbers = MixedNumbers(3000, 5, [&](int r, std::string& n) {
    if (r >= 1000 && r < 1150) n[0] = '4';
    if (r % 97 == 0 && !only_three_digits) n = "4x";
  });
  WritePool(AllNumbers());
  WriteHistory(numbers);
  constexpr int kShown = 130;
  struct Case {
    const char* name;
    std::shared_ptr<ColumnRule> numbers;
    int number_columns;
    int keyed_groups = 1;
    bool many_keys = false;  // DigitPairColumns instead of RepeatColumn
  };
  const Case cases[] = {
      {"distinct rows", std::make_shared<HundredsColumn>(), 10},
      {"distinct rows sharing columns", std::make_shared<HundredsAndParityColumns>(), 70},
      {"transpose", std::make_shared<DigitColumns>(RuleMode::kNumberOnly), 70},
      {"own rows", std::make_shared<DigitColumns>(RuleMode::kKeyed), 70},
      {"keys alone", nullptr, 0},
      {"two keyed groups", std::make_shared<HundredsColumn>(), 10, 2},
      // The first keeps its number rows, the second walks with them known.
      {"number rows kept", std::make_shared<DigitColumns>(RuleMode::kKept), 70},
      {"number rows known", std::make_shared<DigitColumns>(RuleMode::kKept), 70},
      {"many keys beside number rows", std::make_shared<HundredsColumn>(), 10, 1, true},
      {"many keys alone", nullptr, 0, 1, true},
      {"many keys twice", std::make_shared<DigitColumns>(RuleMode::kNumberOnly), 70, 2, true},
  };
  // The transpose in each form the processor has: the wide one where there
  // is AVX2, the plain one always.
  for (const bool wide : {true, false}) {
  if (!AllowWideVectors(wide)) continue;
  for (const Case& c : cases) {
    SCOPED_TRACE(wide ? "wide transpose" : "plain transpose");
    std::vector<StatGroup> groups;
    if (c.numbers) groups.push_back(Columns(0, c.number_columns, c.numbers));
    const int keyed_columns = c.many_keys ? 70 : 1;
    for (int k = 0; k < c.keyed_groups; ++k) {
      std::shared_ptr<ColumnRule> rule = c.many_keys ? std::shared_ptr<ColumnRule>(std::make_shared<DigitPairColumns>())
                                                     : std::make_shared<RepeatColumn>(RuleMode::kKeyed);
      groups.push_back(Columns(c.number_columns + k * keyed_columns, keyed_columns, rule));
    }
    const int columns = c.number_columns + c.keyed_groups * keyed_columns;
    const std::vector<ColumnStatistics> expected = CountDrawByDraw(numbers, groups, columns, kShown);
    grid_.Reset();
    LayOutTableFrame(grid_, kShown, 2, kShown);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    std::vector<ColumnStatistics> stats;
    TableBuild build{&grid_, 2, kShown, pool_, std::string(kPassword), &stop_};
    ASSERT_EQ(ComputeTableStatistics(build, groups, {}, &stats), BuildResult::kDone) << c.name;
    ExpectSameStatistics(stats, expected, c.name);
    // The pivot of the history: 150 draws running in the column of digit 4.
    if (c.numbers) {
      EXPECT_GE(expected[4].max_run, 150) << c.name;
    }
    recorddb::CloseAllDatabases();
  }
  }
  }
  AllowWideVectors(true);
}

TEST_F(TableWalk, HistoriesAsShortAsTheShownDrawsOrShorterAgreeWithCountingDrawByDraw) {
  // The keys of the first records (the first without a draw before), a
  // history of one draw, of fewer draws than are shown, of one more than a
  // word of 64: number rows beside keyed rules of few and of many keys.
  WritePool(AllNumbers());
  constexpr int kShown = 60;
  for (const int records : {1, 2, 59, 60, 61, 64, 65, 129}) {
    const std::vector<std::string> numbers = MixedNumbers(records, 3, [](int, std::string&) {});
    WriteHistory(numbers);
    std::vector<StatGroup> groups;
    groups.push_back(Columns(0, 10, std::make_shared<HundredsColumn>()));
    groups.push_back(Columns(10, 1, std::make_shared<RepeatColumn>(RuleMode::kKeyed)));
    groups.push_back(Columns(11, 70, std::make_shared<DigitPairColumns>()));
    const std::vector<ColumnStatistics> expected = CountDrawByDraw(numbers, groups, 81, kShown);
    grid_.Reset();
    LayOutTableFrame(grid_, kShown, 2, kShown);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    std::vector<ColumnStatistics> stats;
    TableBuild build{&grid_, 2, kShown, pool_, std::string(kPassword), &stop_};
    ASSERT_EQ(ComputeTableStatistics(build, groups, {}, &stats), BuildResult::kDone) << records;
    ExpectSameStatistics(stats, expected, std::to_string(records) + " records");
    recorddb::CloseAllDatabases();
  }
}

// Column "1" of the hundreds digits hit where `hit` says, column "0" at
// every other record: the scan reads each column the way its hits call for
// (hit by hit when rare, by tests inside words when its runs and omissions
// are short, by chaining the runs across words otherwise, and the way
// changed midway when the first words misled it), and every way gives the
// figures counted draw by draw. The cases put runs and omissions at and
// across the edges and middles of words, where the ways differ.
TEST_F(TableWalk, EveryWayOfScanningAColumnAgreesWithCountingDrawByDraw) {
  const auto random = [](int r, unsigned salt, unsigned per_thousand) {
    unsigned x = static_cast<unsigned>(r) * 2654435761u + salt;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return x % 1000 < per_thousand;
  };
  struct Case {
    const char* what;
    int records;
    std::function<bool(int)> hit;
  };
  const Case cases[] = {
      {"every record", 300, [](int) { return true; }},
      {"no record", 300, [](int) { return false; }},
      {"only the first record", 300, [](int r) { return r == 1; }},
      {"only the last record", 300, [](int r) { return r == 300; }},
      {"a run across a word edge", 300, [](int r) { return r >= 60 && r <= 70; }},
      {"a run over a whole word", 300, [](int r) { return r >= 100 && r <= 200; }},
      {"a last word of one record", 257, [](int r) { return r % 3 == 0; }},
      {"a last word of 64 records", 256, [](int r) { return r % 3 == 0; }},
      {"a last word of one record, hit", 129, [](int r) { return r == 129 || r < 5; }},
      {"one record", 1, [](int) { return true; }},
      {"five records", 5, [](int r) { return r == 2 || r == 3; }},
      {"63 records", 63, [](int r) { return r % 2 == 0 || r > 50; }},
      {"hit in half the draws", 2000, [&](int r) { return random(r, 1, 500); }},
      {"hit in three draws of ten", 2000, [&](int r) { return random(r, 2, 300); }},
      {"hit in eight draws of ten", 2000, [&](int r) { return random(r, 3, 800); }},
      {"hit in one draw of ten", 2000, [&](int r) { return random(r, 4, 100); }},
      {"hit rarely", 3000, [&](int r) { return random(r, 5, 5); }},
      {"hit rarely at first, then in half the draws", 3000,
       [&](int r) { return r <= 1100 ? r % 500 == 7 : random(r, 6, 500); }},
      // In a column of short runs: records 1024-1057, 34 draws over a word's
      // edge and the middle of the next; 2048-2080, 33 draws from the edge of
      // a word to its middle; 1313-1345, 33 draws without a hit from a middle
      // over an edge; 1409-1440, 32 draws, one word's upper half and the
      // next one's lower half.
      {"runs of 32 to 34 among short ones", 3000,
       [&](int r) {
         if (r >= 1024 && r <= 1057) return true;
         if (r >= 2048 && r <= 2080) return true;
         if (r >= 1409 && r <= 1440) return true;
         if (r >= 1313 && r <= 1345) return false;
         if (r == 1023 || r == 1058 || r == 2047 || r == 2081 || r == 1408 || r == 1441) return false;
         if (r == 1312 || r == 1346) return true;
         return random(r, 7, 500);
       }},
      // The same omissions, runs of the other column.
      {"omissions of 33 and 34 among short ones", 3000,
       [&](int r) {
         if (r >= 1024 && r <= 1057) return false;
         if (r >= 2048 && r <= 2080) return false;
         if (r == 1023 || r == 1058 || r == 2047 || r == 2081) return true;
         return random(r, 8, 500);
       }},
      {"a run of 200 among short ones", 3000, [&](int r) { return (r >= 700 && r < 900) || random(r, 9, 500); }},
  };
  WritePool(AllNumbers());
  // The plain count's rule names the columns Build's digit labels do.
  const StatGroup group = Columns(0, 10, std::make_shared<HundredsColumn>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> numbers(static_cast<std::size_t>(c.records), "000");
    for (int r = 1; r <= c.records; ++r) {
      if (c.hit(r)) numbers[static_cast<std::size_t>(r - 1)] = "100";
    }
    WriteHistory(numbers);
    const int shown = std::min(c.records, 60);
    const std::vector<ColumnStatistics> expected =
        CountDrawByDraw(numbers, std::span<const StatGroup>(&group, 1), 10, shown);
    for (const bool wide : {true, false}) {
      if (!AllowWideVectors(wide)) continue;
      SCOPED_TRACE(wide ? "wide vectors" : "plain vectors");
      std::vector<ColumnStatistics> stats;
      ASSERT_EQ(Build(shown, &stats), BuildResult::kDone);
      ExpectSameStatistics(stats, expected, c.what);
    }
    AllowWideVectors(true);
    recorddb::CloseAllDatabases();
  }
}

// The first digit's column, keyed by the digit (keys for 1-9 only: a 0
// and a text that is not three digits are asked alone); the rule counts
// how often each number is asked.
class FirstDigitKeyed : public ColumnRule {
 public:
  explicit FirstDigitKeyed(bool keyed) : keyed_(keyed) {}
  int Hits(const DrawContext& d, HitBuffer out) const override { return PoolHits(d.number, out); }
  int PoolHits(std::string_view n, HitBuffer out) const override {
    ++asks;
    if (n.empty() || n[0] < '0' || n[0] > '9') return 0;
    out[0] = n[0] - '0';
    return 1;
  }
  int PoolKeyCount() const override { return keyed_ ? 9 : 0; }
  int PoolKey(std::string_view n) const override {
    return n.size() == 3 && n[0] >= '1' && n[0] <= '9' ? n[0] - '1' : -1;
  }
  static inline int asks = 0;

 private:
  bool keyed_;
};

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

// A block's texts are matched with each table's own labels, whatever other
// tables matched before over the same label, and a label may hand out its
// text from a buffer of its own that the next call overwrites.
std::string_view ParityInBuffer(int value) {
  static char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%s", value % 2 ? "odd" : "even");
  return buffer;
}

TEST(ValueColumnsPrepare, MatchesEachTablesLabelsWithTheTextsOfEveryValue) {
  struct Case {
    std::vector<std::string_view> labels;
    std::vector<std::vector<int>> hits;  // per value 0-4
  };
  const Case cases[] = {
      {{"0", "1", "2", "3", "4", "even", "odd"}, {{0, 5}, {1, 6}, {2, 5}, {3, 6}, {4, 5}}},
      {{"4", "3", "2", "1", "0", "odd", "even"}, {{4, 6}, {3, 5}, {2, 6}, {1, 5}, {0, 6}}},
      // A label missing from its block, a text in another block's columns.
      {{"0", "odd", "2", "3", "9", "odd", "x"}, {{0}, {5}, {2}, {3, 5}, {}}},
  };
  for (const Case& c : cases) {
    ValueColumns columns(5, {{5, DecimalLabel}, {2, ParityInBuffer}});
    columns.Prepare(c.labels);
    for (int value = 0; value < 5; ++value) {
      int out[8];
      const int n = columns.Hits(value, HitBuffer(out));
      EXPECT_EQ(std::vector<int>(out, out + n), c.hits[static_cast<std::size_t>(value)]) << c.labels[0] << " value " << value;
    }
  }
}

// A number rule of values hands the walk the columns of each number's
// value (KeptHits): the same columns it names when asked for a draw of
// that number.
int HundredsAndUnits(const DrawContext& draw) { return PositionIndex(draw.number) / 100 + draw.number.back() - '0'; }
int HundredsAndUnitsOf(std::string_view number) { return PositionIndex(number) / 100 + number.back() - '0'; }

TEST(ValueColumnsRule, KeptHitsAreTheColumnsItNamesForEachNumber) {
  const auto rule = MakeValueRule<HundredsAndUnits, HundredsAndUnitsOf, true>(19, {{19, DecimalLabel},
                                                                                  {2, ParityInBuffer}});
  std::vector<std::string_view> labels;
  for (int v = 0; v < 19; ++v) labels.push_back(SmallNumberText(v));
  labels.push_back("even");
  labels.push_back("odd");
  rule->Prepare(labels);
  for (int i = 0; i < 1000; ++i) {
    const InlineText<3> number = IndexNumber(i);
    int out[8];
    const int n = rule->Hits(DrawContext{number, "a", 1, i}, HitBuffer(out));
    const std::optional<std::span<const int>> kept = rule->KeptHits(i);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(std::vector<int>(kept->begin(), kept->end()), std::vector<int>(out, out + n)) << i;
    const int value = i / 100 + i % 10;
    EXPECT_EQ(std::vector<int>(out, out + n), (std::vector<int>{value, 19 + value % 2})) << i;
  }
}

// A rule's keys of the thousand numbers in one call are its keys of each.
TEST(ColumnRulePoolKeys, AreThePoolKeyOfEachNumber) {
  const auto values = MakeValueRule<HundredsAndUnits, HundredsAndUnitsOf, true>(12, {{12, DecimalLabel}});
  const DigitOccurrencesRule digits;
  const FirstDigitKeyed first(true);
  for (const ColumnRule* rule : std::initializer_list<const ColumnRule*>{values.get(), &digits, &first}) {
    std::array<int, 1000> keys;
    rule->PoolKeys(keys);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(keys[static_cast<std::size_t>(i)], rule->PoolKey(IndexNumber(i))) << i;
  }
}

}  // namespace
}  // namespace stats
