#include "stats/core/engine/table_walk.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/recorddb/recorddb.hpp"
#include "stats/core/engine/candidate_pool.hpp"
#include "stats/core/engine/distinct_rows.hpp"
#include "stats/core/engine/hit_bits.hpp"
#include "stats/core/engine/history_walk.hpp"
#include "stats/core/engine/pool_count.hpp"
#include "stats/core/engine/row_transpose.hpp"
#include "stats/core/engine/summary_rows.hpp"

namespace stats {

namespace {

using namespace walk;

// Puts the cursor back on the database that was current when the build
// started, however the routine ends.
class RestoreCurrent {
 public:
  RestoreCurrent() : path_(recorddb::GetCurrentDatabase()) {}
  ~RestoreCurrent() {
    if (pool_opened_) recorddb::CloseDatabase(pool_);
    if (!path_.empty()) recorddb::SetCurrentDatabase(path_);
  }
  void PoolOpened(const std::filesystem::path& pool) {
    pool_opened_ = true;
    pool_ = pool;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path pool_;
  bool pool_opened_ = false;
};

// Each rule maps values to columns once, from the labels in row 1.
void PrepareRules(const TableBuild& build, std::span<const StatGroup> groups) {
  std::vector<std::string_view> labels;
  for (const StatGroup& group : groups) {
    labels.clear();
    for (int k = 0; k < group.count; ++k) {
      labels.push_back(build.grid->ReadCell(1, build.fixed_columns + group.first + k));
    }
    group.rule->Prepare(labels);
  }
}

// Phase 2, the columns: the records of each column as bits, from the
// records' rows and the columns of their keys. The rows are turned into
// columns one of two ways, whichever costs less, in units of about one
// operation (measured over 10,000 draws, in time rather than operations
// where the two differ): a transpose costs about 20 a record for rows of
// one word (the rows of 64 records side by side, in one bit-matrix
// transpose), and about 20 a record and a further 20 for each word of a
// longer row, whatever the rows hold; the distinct rows cost about 40 a
// record (a dozen operations, but each a write that may wait on the one
// before), for each word of 64 records two to clear it for every distinct
// row and three for every column of every distinct row, and a few for each
// column of a record's own row; nothing a record when the number rows name
// no column. With few distinct rows and two words of row (the sum table: 28
// rows over 77 columns), the second is less. The key rows of the rules kept
// by key are read with the records' rows in the transpose, which then turns
// the rows into columns whatever the number rows are. The distinct rows put
// whole words into the columns, so that they need no clearing beforehand,
// only those they leave untouched; the transposes write every word.
[[gnu::noinline]] HitBits ColumnBits(const WalkedHistory& walked, const DistinctRows& distinct,
                                     const TableShape& shape) {
  const long long own_rows = static_cast<long long>(walked.used_rows) - WalkedHistory::kNumberRows;
  const long long record_words = (walked.records + 63) / 64;
  const long long by_transpose = 20LL * walked.records * (shape.row_words == 1 ? 1 : 1 + shape.row_words);
  const long long by_distinct = (distinct.set_bits == 0 ? 0 : 40LL * walked.records) +
                                (3 * distinct.set_bits + 2 * static_cast<long long>(distinct.first_number.size())) *
                                    record_words +
                                8LL * own_rows * shape.row_words;
  // The key rows are read with the records' rows, in the transpose.
  const bool from_distinct = !walked.key_rows && by_distinct < by_transpose;
  HitBits bits(shape.columns, walked.records, from_distinct ? HitBits::kUnwritten : HitBits::kWhole);
  if (from_distinct) {
    ColumnsFromDistinctRows(walked, distinct, bits);
  } else {
    TransposeRows(walked, shape, distinct.set_bits > 0, bits);
  }
  return bits;
}

}  // namespace

BuildResult ComputeTableStatistics(const TableBuild& build, std::span<const StatGroup> groups,
                                   const WalkOptions& options, std::vector<ColumnStatistics>* statistics_out,
                                   std::shared_ptr<const TableFigures>* kept) {
  const TableShape shape(groups);
  if (!options.rules_prepared) PrepareRules(build, groups);

  RestoreCurrent restore;
  const recorddb::RecordTable* history = recorddb::CurrentTable();
  if (!history || history->field_count() <= kNumberField) return BuildResult::kNoHistory;
  const std::uint64_t history_generation = history->generation();
  // Figures of this history may do without the walk, if the pool is the same too.
  const TableFigures* figures = kept && *kept && (*kept)->history == history_generation &&
                                        (*kept)->shown_draws == build.shown_draws &&
                                        (*kept)->columns.size() == static_cast<std::size_t>(shape.columns) &&
                                        (*kept)->summary_cells.size() == static_cast<std::size_t>(shape.group_columns)
                                    ? kept->get()
                                    : nullptr;

  // Phases 1 to 3, over the history while it is the current database (a
  // rule may read it). A table without statistic columns has nothing to
  // walk for.
  std::vector<ColumnStatistics> stats;
  WalkedHistory walked;
  DistinctRows distinct;
  const auto walk = [&] {
    if (shape.columns > 0) {
      if (!WalkHistory(build, groups, shape, *history, walked)) return false;
      distinct = FindDistinctRows(walked);
      stats = ScanColumns(ColumnBits(walked, distinct, shape), walked.records, walked.last_unshown, walked.extra_shown,
                          shape.columns);
      return true;
    }
    return !build.StopRequested();
  };
  if (!figures && !walk()) return BuildResult::kStopped;
  if (figures && build.StopRequested()) return BuildResult::kStopped;

  if (!recorddb::OpenDatabase(build.pool_file, build.pool_password)) return BuildResult::kPoolUnavailable;
  restore.PoolOpened(build.pool_file);
  if (!IsCandidatePool()) return BuildResult::kPoolUnavailable;
  const recorddb::RecordTable* pool = recorddb::CurrentTable();
  const long long pool_size = pool ? static_cast<long long>(pool->record_count()) : 0;
  const std::uint64_t pool_generation = pool ? pool->generation() : 0;
  if (figures && figures->pool != pool_generation) {
    // Another pool: the walk after all, with the history current again.
    figures = nullptr;
    recorddb::SetCurrentDatabase(restore.path());
    const bool walked_all = walk();
    recorddb::SetCurrentDatabase(build.pool_file);
    if (!walked_all) return BuildResult::kStopped;
  }
  if (!figures) {
    if (pool && !CountPool(build, walked, distinct, *pool, groups, shape, stats)) return BuildResult::kStopped;
    SumGroups(groups, stats);
  }

  if (figures) {
    const BuildResult result = WriteKeptSummaryRows(build, groups, options, *figures);
    if (result == BuildResult::kDone && statistics_out) *statistics_out = figures->columns;
    return result;
  }
  auto made = std::make_shared<TableFigures>();
  made->columns = std::move(stats);
  made->pool_size = pool_size;
  made->history = history_generation;
  made->pool = pool_generation;
  made->shown_draws = build.shown_draws;
  const BuildResult result =
      WriteSummaryRows(build, groups, options, made->columns, pool_size, kept ? made.get() : nullptr);
  if (result != BuildResult::kDone) return result;
  if (statistics_out) *statistics_out = made->columns;
  if (kept) *kept = std::move(made);
  return result;
}

}  // namespace stats
