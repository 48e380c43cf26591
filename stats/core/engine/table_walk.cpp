#include "stats/core/engine/table_walk.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/recorddb/recorddb.hpp"
#include "platform/settings/settings.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/inline_text.hpp"
#include "stats/core/numeric.hpp"

namespace stats {

namespace {

constexpr std::size_t kNumberField = 2;  // field 3 of a history record
constexpr std::size_t kPoolNumberField = 0;

// What the walk keeps per column, one array per field so that a hit's
// updates stay plain scalar stores. Neither the omission in progress nor the
// run is counted draw by draw: the omission is the distance from the
// column's last hit, the run the distance from where it started; a hit only
// moves these marks, without a branch on whether it continues a run.
struct Trackers {
  explicit Trackers(int columns)
      : last_hit(columns, 0), before_last(columns, 0), run_start(columns, 1), max_gap(columns, 0),
        max_run(columns, 0), shown_hits(columns, 0) {}
  std::vector<int> last_hit;     // record number of the last hit, 0 before the first
  std::vector<int> before_last;  // record number of the hit before it, 0 for none
  std::vector<int> run_start;    // first record of the run that ends at last_hit
  std::vector<int> max_gap;      // largest distance between a hit and the one before (from record 0)
  std::vector<int> max_run;      // longest run that has ended
  std::vector<int> shown_hits;
};

// GetSortedDigits of the draws, remembered by the position digits they
// depend on: a long history repeats the same thousand numbers, and sorting
// each draw again would cost as much as all the columns it hits.
class SortedDigitsCache {
 public:
  InlineText<3> Of(std::string_view number) {
    const PositionDigits d = ReadPositionDigits(number);
    InlineText<3>& entry = known_[static_cast<std::size_t>(d.hundreds * 100 + d.tens * 10 + d.units)];
    if (entry.empty()) entry = GetSortedDigits(number);
    return entry;
  }

 private:
  std::vector<InlineText<3>> known_ = std::vector<InlineText<3>>(1000);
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
  Trackers trackers(columns);
  std::vector<int> hit(std::max(widest, 1) * 4);
  SortedDigitsCache sorted;
  InlineText<3> previous("a");
  int* const last_hit = trackers.last_hit.data();
  int* const before_last = trackers.before_last.data();
  int* const run_start = trackers.run_start.data();
  int* const max_gap = trackers.max_gap.data();
  int* const max_run = trackers.max_run.data();
  int* const shown_hits = trackers.shown_hits.data();
  // Records first..last, counting the hits as shown draws or not.
  auto walk = [&](int first, int last, auto shown) -> bool {
    for (int r = first; r <= last; ++r) {
      if (build.StopRequested()) return false;
      const DrawContext draw{history->Field(r - 1, kNumberField), previous, r};
      for (const StatGroup& group : groups) {
        const int n = group.rule->Hits(draw, hit.data());
        for (int i = 0; i < n; ++i) {
          const int k = group.first + hit[i];
          const int before = last_hit[k];
          if (before == r) {
            // Named again by the same draw: one more occurrence, not one more hit.
            if (shown() && group.count_occurrences) ++shown_hits[k];
            continue;
          }
          const int gap = r - before;  // the omission this hit ends, plus one
          // A hit after a miss ends the run up to the last hit and starts a
          // new one. Whether it does is as often yes as no for many columns,
          // so it goes through a mask (all ones for a new run), not a branch.
          const int new_run = -static_cast<int>(gap != 1);
          max_run[k] = std::max(max_run[k], (before - run_start[k] + 1) & new_run);
          run_start[k] += (r - run_start[k]) & new_run;
          max_gap[k] = std::max(max_gap[k], gap);
          before_last[k] = before;
          last_hit[k] = r;
          if (shown()) ++shown_hits[k];
        }
      }
      previous = sorted.Of(draw.number);
    }
    return true;
  };
  const int last_unshown = std::max(first_shown, 0);
  if (!walk(1, last_unshown, std::false_type{}) || !walk(last_unshown + 1, records, std::true_type{})) {
    return BuildResult::kStopped;
  }

  std::vector<ColumnStatistics> stats(columns);
  for (int k = 0; k < columns; ++k) {
    ColumnStatistics& s = stats[k];
    const bool hit_ever = last_hit[k] > 0;
    const int open_run = hit_ever ? last_hit[k] - run_start[k] + 1 : 0;
    s.current_omission = records - last_hit[k];
    s.previous_omission = hit_ever ? last_hit[k] - before_last[k] - 1 : 0;
    s.max_omission = std::max(max_gap[k] - 1, s.current_omission);
    s.current_run = hit_ever && last_hit[k] == records ? open_run : 0;
    s.max_run = std::max(max_run[k], open_run);
    s.shown_hits = shown_hits[k];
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
      // As the database's own count does, a record marked deleted counts for nothing.
      if (pool->IsDeleted(r)) continue;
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
    for (int k : group.columns_without_condition) {
      if (k >= 0 && k < group.count) stats[group.first + k].pool_matches = 0;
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
  std::vector<bool> has_condition;
  for (const StatGroup& group : groups) {
    has_condition.assign(static_cast<std::size_t>(group.count), group.has_count_condition && pool_size > 0);
    for (int k : group.columns_without_condition) {
      if (k >= 0 && k < group.count) has_condition[static_cast<std::size_t>(k)] = false;
    }
    for (int k = 0; k < group.count; ++k) {
      if (options.test_stop_in_summary && build.StopRequested()) return BuildResult::kStopped;
      const ColumnStatistics& s = stats[group.first + k];
      const int column = build.fixed_columns + group.first + k;
      g.WriteCell(row_current + 3, column, s.shown_hits);
      g.WriteCell(row_current, column, s.current_omission);
      g.WriteCell(row_current + 1, column, s.previous_omission);
      g.WriteCell(row_current + 5, column, s.max_omission);
      g.WriteCell(row_current + 6, column, s.max_run);
      if (!has_condition[static_cast<std::size_t>(k)]) continue;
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
