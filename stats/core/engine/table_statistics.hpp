#pragma once
// What a build of a table's statistic columns is made of and gives: the
// groups of columns with their rules, where the build runs, and the
// figures it works out.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/grid/grid.hpp"
#include "stats/core/engine/column_rule.hpp"

namespace stats {

struct ColumnStatistics {
  int current_omission = 0;
  int previous_omission = 0;
  int max_omission = 0;
  int current_run = 0;
  int max_run = 0;
  int shown_hits = 0;
  long long pool_matches = 0;  // C
};

struct StatGroup {
  int first = 0;  // first statistic column of the group (0-based)
  int count = 0;
  std::shared_ptr<ColumnRule> rule;
  // Without a count condition C stays 0 and the theoretical rows (count,
  // proportion, likelihood) of the group's columns are left empty.
  bool has_count_condition = true;
  // The same for single columns of a group that has one (0-based within the
  // group), so that columns of different kinds can share one rule and the
  // draw is looked at once for all of them.
  std::vector<int> columns_without_condition;
  // Every occurrence a rule names counts: the hits among the shown draws
  // and the pool matches count a column named twice twice (omissions and
  // runs count the draw once).
  bool count_occurrences = false;
  // C and the shown hits of column i are the sums of column i of these
  // groups (indexes into the table's group list) instead of the group's own.
  std::vector<int> sums_of_groups;
  // The theoretical proportion is divided by this.
  int proportion_divisor = 1;
  // Replaces the pool counts of the group's columns after the pool pass
  // (for counts that follow from a distribution); gets C of the group's
  // columns and T.
  std::function<void(std::span<long long> counts, long long pool_size)> derive_counts;
};

// A group of `count` columns from statistic column `first` with its rule.
inline StatGroup Columns(int first, int count, std::shared_ptr<ColumnRule> rule) {
  StatGroup group;
  group.first = first;
  group.count = count;
  group.rule = std::move(rule);
  return group;
}

// Where a build runs: the grid it fills, the shown window, the pool.
struct TableBuild {
  grid::GridModel* grid = nullptr;
  int fixed_columns = 2;  // F: statistic column k (0-based) is grid column F + k
  int shown_draws = 0;    // N
  std::filesystem::path pool_file;  // "tj.dat" of the run directory
  std::string pool_password;
  const std::atomic<int>* stop = nullptr;  // StopTableBuild: 1 stops the build
  bool StopRequested() const { return stop && stop->load(std::memory_order_relaxed) != 0; }
};

enum class BuildResult {
  kDone,
  kStopped,          // the stop flag was seen: nothing more was written
  kPoolUnavailable,  // the candidate pool could not be opened: nothing was written
  kNoHistory,        // no current database to walk
};

struct WalkOptions {
  // Some tables write their summary rows without testing the stop flag.
  bool test_stop_in_summary = true;
  // The rules were prepared from row 1 already (a declared table prepares
  // them once for its rows and its walk).
  bool rules_prepared = false;
};

// The figures of a table's statistic columns, with what they were worked
// out from besides the rules: the history and the pool (their
// RecordTable::generation) and the shown draws.
struct TableFigures {
  std::vector<ColumnStatistics> columns;
  long long pool_size = 0;
  std::uint64_t history = 0;
  std::uint64_t pool = 0;
  int shown_draws = 0;
  // The summary rows as they were written, to be written again as they
  // are: per column, which of its eight cells were written (bit i for
  // summary row i + 1; bit 8: the likelihood marked red), and the texts of
  // those cells one after another.
  std::vector<std::uint16_t> summary_cells;
  std::string summary_texts;
  std::vector<std::uint32_t> summary_text_ends;
};

namespace walk {

// The extent of a table's statistic columns.
struct TableShape {
  int columns = 0;        // statistic columns
  int widest = 1;         // the most columns in one group
  int row_words = 0;      // words of a row of bits over the columns
  int group_columns = 0;  // the groups' counts together: the summary rows' columns, in group order
  explicit TableShape(std::span<const StatGroup> groups) {
    for (const StatGroup& group : groups) {
      group_columns += group.count;
      columns = std::max(columns, group.first + group.count);
      widest = std::max(widest, group.count);
    }
    row_words = std::max(1, (columns + 63) / 64);  // a table without columns still has rows
  }
  // Room for what a rule may name for one draw or pool number.
  std::size_t HitRoom() const { return static_cast<std::size_t>(widest) * 4; }
};

}  // namespace walk

}  // namespace stats
