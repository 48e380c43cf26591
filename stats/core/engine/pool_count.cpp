#include "stats/core/engine/pool_count.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace stats::walk {

namespace {

constexpr std::size_t kPoolNumberField = 0;

// The columns whose pool counts may come from the number rows: those of
// the groups whose rule answers a pool number as it answers a draw of that
// number, that count a number once for a column, and whose columns no other
// number rule shares (a number row holds what all of them name).
std::vector<std::uint8_t> GroupsCountedByNumber(std::span<const StatGroup> groups, const TableShape& shape,
                                                std::vector<std::uint64_t>& columns) {
  std::vector<int> number_rules(static_cast<std::size_t>(shape.columns), 0);
  for (const StatGroup& group : groups) {
    if (!group.rule->DependsOnlyOnNumber()) continue;
    for (int k = 0; k < group.count; ++k) ++number_rules[static_cast<std::size_t>(group.first + k)];
  }
  std::vector<std::uint8_t> by_number(groups.size(), 0);
  columns.assign(static_cast<std::size_t>(shape.row_words), 0);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const StatGroup& group = groups[i];
    if (!group.has_count_condition || !group.sums_of_groups.empty() || group.count_occurrences ||
        !group.rule->DependsOnlyOnNumber() || !group.rule->PoolHitsEqualHits()) {
      continue;
    }
    bool alone = true;
    for (int k = 0; k < group.count; ++k) alone = alone && number_rules[static_cast<std::size_t>(group.first + k)] == 1;
    if (!alone) continue;
    by_number[i] = 1;
    for (int k = group.first; k < group.first + group.count; ++k) {
      columns[static_cast<std::size_t>(k / 64)] |= std::uint64_t{1} << (k % 64);
    }
  }
  return by_number;
}

// Counts the pool numbers a group names for its columns; a number counts
// `copies` times, once for a column unless every occurrence counts.
class PoolCounter {
 public:
  PoolCounter(const TableShape& shape, std::vector<ColumnStatistics>& stats)
      : hit_(shape.HitRoom()), counted_(static_cast<std::size_t>(shape.columns), 0), stats_(stats) {}
  void Count(const StatGroup& group, std::string_view number, long long copies = 1) {
    const int n = group.rule->PoolHits(number, HitBuffer(hit_));
    ++stamp_;
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(group.first + hit_[static_cast<std::size_t>(i)]);
      if (!group.count_occurrences) {
        if (counted_[k] == stamp_) continue;
        counted_[k] = stamp_;
      }
      stats_[k].pool_matches += copies;
    }
  }

 private:
  std::vector<int> hit_;
  // The pool number that last counted for each column.
  std::vector<std::uint32_t> counted_;
  std::uint32_t stamp_ = 0;
  std::vector<ColumnStatistics>& stats_;
};

// The pool's records in one pass, read by their three-digit numbers: how
// many hold each number 0-999, and the records whose text is not three
// digits. As the database's own count does, a record marked deleted counts
// for nothing.
struct PoolNumbers {
  explicit PoolNumbers(const recorddb::RecordTable& pool) : pool(pool), copies(WalkedHistory::kNumberRows, 0) {
    const std::span<const std::int16_t> numbers = pool.ThreeDigitNumbers(kPoolNumberField);
    long long* const count = copies.data();
    const std::size_t records = pool.record_count();
    for (std::size_t r = 0; r < records; ++r) {
      if (pool.IsDeleted(r)) continue;
      const int number = numbers[r];
      if (number < 0) {
        others.push_back(r);
      } else {
        ++count[number];
      }
    }
  }
  // f(number, copies) for each number 0-999 the pool holds.
  template <typename F>
  void ForEachHeld(F f) const {
    for (int number = 0; number < WalkedHistory::kNumberRows; ++number) {
      if (const long long times = copies[static_cast<std::size_t>(number)]) f(number, times);
    }
  }
  std::string_view Other(std::size_t i) const { return pool.Field(others[i], kPoolNumberField); }

  const recorddb::RecordTable& pool;
  std::vector<long long> copies;    // per number 0-999
  std::vector<std::size_t> others;  // records of texts that are not three digits
};

// The pool counts of the groups counted by number: each three-digit pool
// number counts as often as the pool holds it, for the columns of its
// number row (a number the walk did not meet, and a text that is not three
// digits, is asked of the rules). The numbers of one distinct row are
// counted together, and the row's columns take their sum once.
void CountPoolByNumber(const WalkedHistory& walked, const DistinctRows& distinct, const PoolNumbers& pool,
                       std::span<const StatGroup> groups, std::span<const std::uint8_t> by_number,
                       std::span<const std::uint64_t> columns, PoolCounter& counter,
                       std::vector<ColumnStatistics>& stats) {
  const auto ask_rules = [&](std::string_view text, long long times) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (by_number[i]) counter.Count(groups[i], text, times);
    }
  };
  for (std::size_t i = 0; i < pool.others.size(); ++i) ask_rules(pool.Other(i), 1);
  const NumberTexts& texts = NumberTexts::Get();
  std::vector<long long> row_copies(distinct.first_number.size(), 0);
  pool.ForEachHeld([&](int number, long long times) {
    if (!walked.number_known[static_cast<std::size_t>(number)]) {
      ask_rules(texts.Text(number), times);
    } else {
      row_copies[distinct.row_of_number[static_cast<std::size_t>(number)]] += times;
    }
  });
  for (std::size_t d = 0; d < row_copies.size(); ++d) {
    const long long times = row_copies[d];
    if (times == 0) continue;
    const std::uint64_t* row = walked.Row(distinct.first_number[d]);
    for (std::size_t j = 0; j < columns.size(); ++j) {
      for (std::uint64_t bits = row[j] & columns[j]; bits != 0; bits &= bits - 1) {
        stats[64 * j + static_cast<std::size_t>(std::countr_zero(bits))].pool_matches += times;
      }
    }
  }
}

// The pool counts of one group from its rule's answers: a rule with pool
// keys is asked once per key that the pool holds, for as many numbers as
// have it (the keys of the three-digit numbers in one call); otherwise once
// per number the pool holds, for as many records as hold it.
void CountPoolByKey(const PoolNumbers& pool, const StatGroup& group, PoolCounter& counter) {
  const NumberTexts& texts = NumberTexts::Get();
  const int keys = group.rule->PoolKeyCount();
  if (keys <= 0) {
    pool.ForEachHeld([&](int number, long long times) { counter.Count(group, texts.Text(number), times); });
    for (std::size_t i = 0; i < pool.others.size(); ++i) counter.Count(group, pool.Other(i));
    return;
  }
  std::array<int, WalkedHistory::kNumberRows> key_of;
  group.rule->PoolKeys(key_of);
  std::vector<long long> copies(static_cast<std::size_t>(keys), 0);
  // Per key, the text of a number that has it.
  std::vector<std::string_view> text(copies.size());
  const auto add = [&](int key, std::string_view number, long long times) {
    if (key < 0 || key >= keys) {
      counter.Count(group, number, times);
      return;
    }
    if (copies[static_cast<std::size_t>(key)] == 0) text[static_cast<std::size_t>(key)] = number;
    copies[static_cast<std::size_t>(key)] += times;
  };
  pool.ForEachHeld(
      [&](int number, long long times) { add(key_of[static_cast<std::size_t>(number)], texts.Text(number), times); });
  for (std::size_t i = 0; i < pool.others.size(); ++i) add(group.rule->PoolKey(pool.Other(i)), pool.Other(i), 1);
  for (std::size_t key = 0; key < copies.size(); ++key) {
    if (copies[key] > 0) counter.Count(group, text[key], copies[key]);
  }
}

}  // namespace

bool CountPool(const TableBuild& build, const WalkedHistory& walked, const DistinctRows& distinct,
               const recorddb::RecordTable& pool, std::span<const StatGroup> groups, const TableShape& shape,
               std::vector<ColumnStatistics>& stats) {
  const long long pool_size = static_cast<long long>(pool.record_count());
  PoolCounter counter(shape, stats);
  std::vector<std::uint64_t> by_number_columns;
  const std::vector<std::uint8_t> by_number = shape.columns > 0 ? GroupsCountedByNumber(groups, shape, by_number_columns)
                                                                : std::vector<std::uint8_t>(groups.size(), 0);
  // Read when a group first counts the pool.
  std::optional<PoolNumbers> numbers;
  const auto held = [&]() -> const PoolNumbers& {
    if (!numbers) numbers.emplace(pool);
    return *numbers;
  };
  if (std::find(by_number.begin(), by_number.end(), 1) != by_number.end()) {
    CountPoolByNumber(walked, distinct, held(), groups, by_number, by_number_columns, counter, stats);
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const StatGroup& group = groups[g];
    if (build.StopRequested()) return false;
    if (!group.has_count_condition || !group.sums_of_groups.empty()) continue;
    if (!by_number[g]) CountPoolByKey(held(), group, counter);
    if (group.derive_counts) {
      std::vector<long long> counts(static_cast<std::size_t>(group.count));
      for (int k = 0; k < group.count; ++k) counts[k] = stats[group.first + k].pool_matches;
      group.derive_counts(counts, pool_size);
      for (int k = 0; k < group.count; ++k) stats[group.first + k].pool_matches = counts[k];
    }
    for (int k : group.columns_without_condition) {
      if (k >= 0 && k < group.count) stats[group.first + k].pool_matches = 0;
    }
  }
  return true;
}

void SumGroups(std::span<const StatGroup> groups, std::vector<ColumnStatistics>& stats) {
  std::vector<ColumnStatistics> own;
  for (const StatGroup& group : groups) {
    if (group.sums_of_groups.empty()) continue;
    if (own.empty()) own = stats;
    for (int k = 0; k < group.count; ++k) {
      long long c = 0;
      int shown = 0;
      for (int source : group.sums_of_groups) {
        const ColumnStatistics& s = own[static_cast<std::size_t>(groups[source].first + k)];
        c += s.pool_matches;
        shown += s.shown_hits;
      }
      stats[static_cast<std::size_t>(group.first + k)].pool_matches = c;
      stats[static_cast<std::size_t>(group.first + k)].shown_hits = shown;
    }
  }
}

}  // namespace stats::walk
