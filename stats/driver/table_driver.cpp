#include "stats/driver/table_driver.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/driver/pause.hpp"
#include "stats/driver/table_build.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/core/engine/table_frame.hpp"

namespace stats {

namespace fs = std::filesystem;

namespace {

constexpr int kIconSelected = 1;
constexpr int kIconOther = 2;

bool FileExists(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error);
}

// Whether `file` is the current database (which the record database names
// by its absolute path).
bool IsCurrentDatabase(const fs::path& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  return recorddb::GetCurrentDatabase() == (error ? file : absolute).lexically_normal();
}

}  // namespace

TableDriver::TableDriver(DriverSettings settings, const TableDispatch& dispatch, menu::MenuModel& menu)
    : settings_(std::move(settings)), dispatch_(dispatch), menu_(menu) {}

TableDriver::~TableDriver() { worker_.Shutdown(); }

long long TableDriver::Now() const { return settings_.clock ? settings_.clock() : SteadyMilliseconds(); }

bool TableDriver::RefuseQuickRepeat() {
  const long long now = Now();
  if (last_shown_ && (now - *last_shown_) / 1000 < 1) {
    last_shown_ = now;
    return true;
  }
  return false;
}

bool TableDriver::SelectShownHistory() {
  const fs::path file = ShownHistoryFile();
  if (recorddb::IsDatabaseOpen(file)) return recorddb::SetCurrentDatabase(file);
  return recorddb::OpenDatabase(file, settings_.database_password);
}

// --- The request ---------------------------------------------------------------

ShowOutcome TableDriver::OnTableMenuItemClicked(int group, int item, grid::GridModel& shown,
                                                const ShowRequest& request) {
  ShowOutcome out;
  const int n = TableNumber(menu_, group, item);
  out.table_number = n;
  if (n == 0) return out;
  // The worker is building this very table: its file comes soon enough.
  if (n == TableBuildStage() && GetWorkerThreadState() == ThreadState::kRunning) {
    out.result = ShowResult::kIgnored;
    return out;
  }

  for (int i = 0; i < menu_.ItemCount(group); ++i) menu_.SetItemIcon(group, i, kIconOther);
  menu_.SetItemIcon(group, item, kIconSelected);

  const fs::path file = TableCacheFile(settings_.run_directory, group, n);
  bool stopped_for_classes = false;
  if (group == kClassTableGroup && request.reload_digit_classes) {
    // The worker may be building a class table from these very classes.
    if (GetWorkerThreadState() == ThreadState::kRunning) {
      StopTableWorker();
      stopped_for_classes = true;
    }
    // The worker is stopped and no build runs on this thread now. The
    // cache stays: whatever changes the stored classes clears it (through
    // SetDigitClasses), a reload only catches up with the settings file.
    digit_classes_.LoadCustomDigitClasses(settings_.run_directory / "user.ini", request.group_type);
  }

  bool replaced = false;
  if (FileExists(file)) {
    if (shown.LoadFromFile(file) == grid::CacheLoadResult::kLoaded) {
      out.result = ShowResult::kShownFromCache;
      replaced = true;
      // Carry on with the background building that was stopped above.
      if (stopped_for_classes) ReArmTimer(false);
    } else {
      // A damaged or foreign file would otherwise stand for this table
      // until the cache is next cleared: build the table again instead.
      std::error_code ignored;
      fs::remove(file, ignored);
    }
  }

  if (!replaced) {
    if (request.building) request.building(true);
    // Held to the end of the build: a timer tick that the events let run
    // meanwhile starts no worker on the data this build is using. The
    // pause returns once the worker has ended, so nothing is left to wait
    // for before the build (the user waits for every millisecond here).
    const WorkerPause pause = PauseWorker();
    const auto finish_building = [&] {
      if (request.building) request.building(false);
    };

    if (!IsCurrentDatabase(ShownHistoryFile())) SelectShownHistory();
    if (!IsCurrentDatabase(ShownHistoryFile())) {
      out.result = ShowResult::kBuildFailed;
      out.build = TableBuildOutcome::kHistoryUnavailable;
      finish_building();
      return out;
    }
    const int records = recorddb::RecordCount();
    if (records == 0) {
      out.result = ShowResult::kNoRecords;
      out.notice = std::string(kEmptyHistoryNotice);
      finish_building();
      return out;
    }
    const ShownWindow window = ComputeShownWindow(records, requested_draws_);
    out.draw_count_text = DrawCountText(window);
    shown_draws_.store(window.shown_draws, std::memory_order_relaxed);
    first_shown_record_.store(window.first_shown_record, std::memory_order_relaxed);

    // The file is gone or was never there: build whatever the folder holds.
    BuildOptions options;
    options.reuse_cached = false;
    out.build = BuildStatisticsTable(n, options);
    switch (out.build) {
      case TableBuildOutcome::kSaved:
        if (shown.LoadFromFile(file) != grid::CacheLoadResult::kLoaded) shown = build_grid_;
        out.result = ShowResult::kBuilt;
        replaced = true;
        break;
      case TableBuildOutcome::kSaveFailed:
        // The table is built: show it even though it could not be cached.
        shown = build_grid_;
        out.result = ShowResult::kBuilt;
        replaced = true;
        break;
      case TableBuildOutcome::kPassedOver:
        out.result = ShowResult::kNotBuilt;
        break;
      case TableBuildOutcome::kTooLarge:
        out.result = ShowResult::kBuildFailed;
        out.notice = std::string(kTableTooLargeNotice);
        break;
      default:
        out.result = ShowResult::kBuildFailed;
        break;
    }
    finish_building();
  }

  last_shown_ = Now();
  // A grid that kept its table keeps its widths too: widening it again
  // would widen its narrow columns twice.
  if (replaced) out.column_widths = FinishShownTable(shown, settings_.edition);
  out.class_members_text = ClassMembersText(digit_classes_, group, item);
  return out;
}

// --- The class inputs ------------------------------------------------------------

// Only a folder that holds tables is cleared: a run directory without a
// cache gets none from this, and an empty one (as start-up leaves it, when
// the first classes are handed over) stays as it is, without the pause a
// clearing ends with.
bool TableDriver::ClearClassTableCache() {
  const fs::path folder = ClassTableCacheFolder(settings_.run_directory);
  std::error_code error;
  if (!FileExists(folder) || (fs::is_empty(folder, error) && !error)) return true;
  return ResetTableCacheFolders(settings_.run_directory, 2);
}

bool TableDriver::SetDigitClasses(const WorkerPause& pause, DigitClasses classes) {
  (void)pause;
  // Kept whole, the transform controls' group number too, which no table
  // reads: only classes that classify otherwise make the cache stale.
  const bool same = classes == digit_classes_;
  digit_classes_ = std::move(classes);
  return same || ClearClassTableCache();
}

bool TableDriver::SetStage1Choice(const WorkerPause& pause, Stage1Choice choice) {
  (void)pause;
  if (choice == stage1_) return true;
  stage1_ = std::move(choice);
  return ClearClassTableCache();
}

// --- The build -----------------------------------------------------------------

TableBuildOutcome TableDriver::PassOver(TableBuildOutcome outcome) {
  worker_.AdvanceTableBuildStage();
  worker_.SetTimerPeriod(kPassOverPeriodMilliseconds);
  return outcome;
}

TableBuildOutcome TableDriver::BuildStatisticsTable(int number, const BuildOptions& options) {
  worker_.SetTimerPeriod(0);
  const std::optional<menu::ItemPosition> position = menu_.ItemAtNumber(number);
  if (!position) return PassOver(TableBuildOutcome::kNotInMenu);
  const TableEntry* entry = dispatch_.FindByNumber(number);
  const fs::path file = TableCacheFile(settings_.run_directory, position->group, number);
  if ((options.reuse_cached && FileExists(file)) || menu_.IsItemDisabled(position->group, position->item) ||
      menu_.IsItemHidden(position->group, position->item) ||
      (options.pass_over_without_routines && !(entry && entry->HasRoutines()))) {
    return PassOver(TableBuildOutcome::kPassedOver);
  }

  const TableBuildOutcome outcome = Build(*position, entry, file, options);
  const bool stopped = outcome == TableBuildOutcome::kStopped || worker_.StopRequested();
  if (!stopped) {
    // A table that could not be built counts as done for the builder, which
    // goes on with the next one; a request builds it again.
    const int stage = worker_.AdvanceTableBuildStage();
    if (progress_) progress_->SetPosition(stage);
  }
  ReArmTimer(stopped);
  return stopped ? TableBuildOutcome::kStopped : outcome;
}

TableBuildOutcome TableDriver::Build(const menu::ItemPosition& position, const TableEntry* entry,
                                     const fs::path& file, const BuildOptions& options) {
  // The shown history, retried for a while: it may be rewritten at this
  // moment by a step that did not wait for the worker.
  bool selected = false;
  for (int attempt = 0; attempt < kSelectHistoryAttempts; ++attempt) {
    if (worker_.StopRequested()) return TableBuildOutcome::kStopped;
    if (SelectShownHistory()) {
      selected = true;
      break;
    }
    SleepMilliseconds(WorkerControl::kWaitStepMilliseconds);
  }
  if (!selected) return TableBuildOutcome::kHistoryUnavailable;
  const int records = recorddb::RecordCount();
  // An empty history would give a table of summary rows over nothing,
  // cached in place of the notice a request shows.
  if (records == 0) return TableBuildOutcome::kNoRecords;

  // Never more rows than records, whatever the draw count was set to.
  const int shown_draws = std::clamp(ShownDrawCount(), 0, records);
  const int first_shown = records - shown_draws + 1;
  first_shown_record_.store(first_shown, std::memory_order_relaxed);

  TableContext table;
  table.grid = &build_grid_;
  table.shown_draws = shown_draws;
  table.first_shown_record = first_shown;
  table.run_directory = settings_.run_directory;
  table.edition = settings_.edition;
  table.pool_password = settings_.database_password;
  table.stop = &worker_.StopFlag();
  table.filter_choices = filter_choices_;
  table.digit_classes = digit_classes_;
  table.stage1 = stage1_;

  const TableGridBuild build = BuildTableGrid(table, entry, position.group, position.item);
  if (build.fault == TableGridFault::kTooLarge) return TableBuildOutcome::kTooLarge;
  if (build.fault == TableGridFault::kLayoutFault) return TableBuildOutcome::kLayoutFault;
  SleepMilliseconds(5);
  const BuildResult result = build.result;

  if (result == BuildResult::kStopped || worker_.StopRequested()) return TableBuildOutcome::kStopped;
  // Without the pool or the history the summary rows are missing: such a
  // table is not cached.
  if (result == BuildResult::kPoolUnavailable) return TableBuildOutcome::kPoolUnavailable;
  if (result == BuildResult::kNoHistory) return TableBuildOutcome::kHistoryUnavailable;
  if (!options.save) return TableBuildOutcome::kBuilt;
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  return build_grid_.SaveToFile(file) ? TableBuildOutcome::kSaved : TableBuildOutcome::kSaveFailed;
}

void TableDriver::ReArmTimer(bool stopped) {
  if (settings_.edition == Edition::kTavrin) {
    if (AcceleratorChecked() && !stopped) worker_.SetTimerPeriod(kBuiltPeriodMilliseconds);
  } else if (!stopped) {
    worker_.SetTimerPeriod(kBuiltPeriodMilliseconds);
  }
}

}  // namespace stats
