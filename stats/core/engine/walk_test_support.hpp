#pragma once
// The tests of the statistics walk: a table of ten columns over a history
// and a pool written for the test, test rules that name their columns in
// every way the walk knows, and the figures counted the plain way.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/engine/table_walk.hpp"
#include "tests/support/temp_folder.hpp"

namespace stats::walk_test {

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

// A rule that names digits of the number, once for every occurrence.
class DigitOccurrences : public ColumnRule {
 public:
  int Hits(const DrawContext& d, HitBuffer out) const override { return PoolHits(d.number, out); }
  int PoolHits(std::string_view n, HitBuffer out) const override {
    for (int i = 0; i < 3; ++i) out[i] = n[i] - '0';
    return 3;
  }
};

// How a test rule tells the walk what it depends on; the columns it names
// are the same in every mode. kPoolAsDraw: number only and keyed by the
// number (fewer keys than numbers), and the pool counts may come from what
// the walk learnt of each number.
// The walk's figures of every column against those counted another way.
inline void ExpectSameStatistics(const std::vector<ColumnStatistics>& stats,
                                 const std::vector<ColumnStatistics>& expected, const std::string& what) {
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
inline std::vector<ColumnStatistics> CountDrawByDraw(const std::vector<std::string>& numbers,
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

}  // namespace stats::walk_test
