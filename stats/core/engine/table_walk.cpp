#include "stats/core/engine/table_walk.hpp"

#include <algorithm>
#include <cmath>

#include "platform/recorddb/recorddb.hpp"
#include "platform/settings/settings.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/numeric.hpp"

namespace stats {

namespace {

constexpr std::size_t kNumberField = 2;  // field 3 of a history record
constexpr std::size_t kPoolNumberField = 0;

// What the walk keeps per column. The omission in progress is not counted
// draw by draw: it is the distance from the column's last hit.
struct Tracker {
  int last_hit = 0;  // record number of the last hit, 0 before the first
  int run = 0;
  int max_run = 0;
  int max_omission = 0;
  int previous_omission = 0;
  int shown_hits = 0;
};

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

 private:
  std::filesystem::path path_;
  std::filesystem::path pool_;
  bool pool_opened_ = false;
};

}  // namespace

BuildResult ComputeTableStatistics(const TableBuild& build, std::span<const StatGroup> groups,
                                   const WalkOptions& options, std::vector<ColumnStatistics>* statistics_out) {
  grid::GridModel& g = *build.grid;
  int columns = 0;
  int widest = 0;
  for (const StatGroup& group : groups) {
    columns = std::max(columns, group.first + group.count);
    widest = std::max(widest, group.count);
  }

  // Each rule maps values to columns once, from the labels in row 1.
  std::vector<std::string_view> labels;
  for (const StatGroup& group : groups) {
    labels.clear();
    for (int k = 0; k < group.count; ++k) labels.push_back(g.ReadCell(1, build.fixed_columns + group.first + k));
    group.rule->Prepare(labels);
  }

  RestoreCurrent restore;
  const recorddb::RecordTable* history = recorddb::CurrentTable();
  if (!history || history->field_count() <= kNumberField) return BuildResult::kNoHistory;

  // Phase 1: the walk over the whole history.
  const int records = static_cast<int>(history->record_count());
  const int first_shown = records - build.shown_draws;  // hits after this record are shown draws
  std::vector<Tracker> trackers(columns);
  std::vector<int> hit(std::max(widest, 1) * 4);
  std::string previous = "a";
  for (int r = 1; r <= records; ++r) {
    if (build.StopRequested()) return BuildResult::kStopped;
    DrawContext draw{history->Field(r - 1, kNumberField), previous, r};
    for (const StatGroup& group : groups) {
      const int n = group.rule->Hits(draw, hit.data());
      for (int i = 0; i < n; ++i) {
        Tracker& t = trackers[group.first + hit[i]];
        if (t.last_hit == r) {
          // Named again by the same draw: one more occurrence, not one more hit.
          if (group.count_occurrences && r > first_shown) ++t.shown_hits;
          continue;
        }
        const int omission = r - t.last_hit - 1;
        t.run = (t.last_hit == r - 1 && t.last_hit > 0) ? t.run + 1 : 1;
        t.max_run = std::max(t.max_run, t.run);
        t.max_omission = std::max(t.max_omission, omission);
        t.previous_omission = omission;
        t.last_hit = r;
        if (r > first_shown) ++t.shown_hits;
      }
    }
    previous = std::string_view(GetSortedDigits(draw.number));
  }

  std::vector<ColumnStatistics> stats(columns);
  for (int k = 0; k < columns; ++k) {
    const Tracker& t = trackers[k];
    ColumnStatistics& s = stats[k];
    s.current_omission = records - t.last_hit;
    s.previous_omission = t.previous_omission;
    s.max_omission = std::max(t.max_omission, s.current_omission);
    s.current_run = t.last_hit == records && records > 0 ? t.run : 0;
    s.max_run = t.max_run;
    s.shown_hits = t.shown_hits;
  }

  // Phase 2: the theoretical counts over the candidate pool.
  if (!recorddb::OpenDatabase(build.pool_file, build.pool_password)) return BuildResult::kPoolUnavailable;
  restore.PoolOpened(build.pool_file);
  const recorddb::RecordTable* pool = recorddb::CurrentTable();
  const long long pool_size = pool ? static_cast<long long>(pool->record_count()) : 0;
  for (const StatGroup& group : groups) {
    if (build.StopRequested()) return BuildResult::kStopped;
    if (!group.has_count_condition || !group.sums_of_groups.empty()) continue;
    for (std::size_t r = 0; r < pool->record_count(); ++r) {
      const int n = group.rule->PoolHits(pool->Field(r, kPoolNumberField), hit.data());
      for (int i = 0; i < n; ++i) {
        // A number counts for a column once unless every occurrence counts.
        if (!group.count_occurrences && std::find(hit.data(), hit.data() + i, hit[i]) != hit.data() + i) continue;
        ++stats[group.first + hit[i]].pool_matches;
      }
    }
    if (group.derive_counts) {
      std::vector<long long> counts(group.count);
      for (int k = 0; k < group.count; ++k) counts[k] = stats[group.first + k].pool_matches;
      group.derive_counts(counts, pool_size);
      for (int k = 0; k < group.count; ++k) stats[group.first + k].pool_matches = counts[k];
    }
  }
  // Counts and shown hits that are the sums of other groups' columns.
  std::vector<ColumnStatistics> own = stats;
  for (const StatGroup& group : groups) {
    if (group.sums_of_groups.empty()) continue;
    for (int k = 0; k < group.count; ++k) {
      long long c = 0;
      int shown = 0;
      for (int source : group.sums_of_groups) {
        const ColumnStatistics& s = own[groups[source].first + k];
        c += s.pool_matches;
        shown += s.shown_hits;
      }
      stats[group.first + k].pool_matches = c;
      stats[group.first + k].shown_hits = shown;
    }
  }

  // Phase 3: the summary rows. With an empty pool the quotients have no
  // value, and their cells stay empty.
  const int row_current = SummaryRow(g, 1);
  const double n = build.shown_draws;
  const double t = static_cast<double>(pool_size);
  for (const StatGroup& group : groups) {
    for (int k = 0; k < group.count; ++k) {
      if (options.test_stop_in_summary && build.StopRequested()) return BuildResult::kStopped;
      const ColumnStatistics& s = stats[group.first + k];
      const int column = build.fixed_columns + group.first + k;
      g.WriteCell(row_current + 3, column, s.shown_hits);
      g.WriteCell(row_current, column, s.current_omission);
      g.WriteCell(row_current + 1, column, s.previous_omission);
      g.WriteCell(row_current + 5, column, s.max_omission);
      g.WriteCell(row_current + 6, column, s.max_run);
      if (!group.has_count_condition || pool_size == 0) continue;
      const double c = static_cast<double>(s.pool_matches);
      g.WriteCell(row_current + 2, column, RoundHalfAwayFromZero(c / t * n, 0));
      g.WriteCell(row_current + 4, column, RoundHalfAwayFromZero(c / t * 100 / group.proportion_divisor, 0));
      const double likelihood = (s.current_omission + 1) * c / t;
      g.WriteCell(row_current + 7, column, RoundHalfAwayFromZero(likelihood, 1));
      if (NumberGreater(RoundHalfAwayFromZero(likelihood, 2), 2)) {
        g.SetBackColour(row_current + 7, column, row_current + 7, column, kMarkRed);
      }
    }
  }
  if (statistics_out) *statistics_out = std::move(stats);
  return BuildResult::kDone;
}

void LabelRule::Prepare(std::span<const std::string_view> labels) {
  labels_.assign(labels.begin(), labels.end());
}

int LabelRule::Find(std::string_view value) const {
  for (std::size_t k = 0; k < labels_.size(); ++k) {
    if (labels_[k] == value) return static_cast<int>(k);
  }
  return -1;
}

int LabelRule::Hits(const DrawContext& draw, int* out) const {
  const int k = Find(draw_(draw));
  if (k < 0) return 0;
  out[0] = k;
  return 1;
}

int LabelRule::PoolHits(std::string_view number, int* out) const {
  if (!pool_) return 0;
  const int k = Find(pool_(number));
  if (k < 0) return 0;
  out[0] = k;
  return 1;
}

void NumberLabelRule::Prepare(std::span<const std::string_view> labels) {
  std::fill(std::begin(column_of_), std::end(column_of_), -1);
  for (std::size_t k = labels.size(); k-- > 0;) {
    // A label is taken as the number its text spells; the first column of
    // a value wins.
    const std::string_view label = labels[k];
    if (label.empty() || label.size() > 2 ||
        !std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    column_of_[settings::TextToWholeNumber(label)] = static_cast<int>(k);
  }
}

int NumberLabelRule::PoolHits(std::string_view number, int* out) const {
  const int v = value_(number);
  if (v < 0 || v > kMaxValue || column_of_[v] < 0) return 0;
  out[0] = column_of_[v];
  return 1;
}

}  // namespace stats
