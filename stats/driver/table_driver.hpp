#pragma once
// The table driver: a request for a table by its menu position becomes a
// finished grid, from its cache file when there is one, else built through
// the table's three routines into the driver's own build grid (父表格),
// saved as the cache file and loaded from there. The background builder
// fills the cache on a worker thread, one table per timer tick, and the UI
// stops it (StopTableWorker) before it builds or touches the data itself.
//
// Threads. The UI thread calls everything here but TableWorkerThreadEntry,
// which runs on the worker. Both build into the one build grid and work
// through the record database's one cursor; the stop-and-wait rule keeps
// them apart, and every value both threads read and write is atomic. The
// menu and the dispatch table are only read by the worker, and changed by
// the UI only after it has stopped the worker. What a table reads of the
// UI's state (the filter choices, the digit classes, the stage-1 choice)
// the driver keeps as snapshot values, set through the pause token, and
// copies into each build's context: a build never sees them change.
//
// The driver never touches a window: the main window gives it its timer,
// its progress bar and its event pump as the interfaces below, and applies
// the outcome of a request (notice, draw-count text, class members) to its
// controls.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "platform/menu/menu.hpp"
#include "stats/driver/table_dispatch.hpp"
#include "stats/driver/table_display.hpp"
#include "stats/driver/worker_control.hpp"

namespace stats {

// Tables the background builder covers, from 1: 28 in the Zorbin edition,
// 41 in the Tavrin edition (the two hidden tables after it never).
int BackgroundBuildLimit(Edition edition);
// Maximum of the builder's progress bar: 28 or 40.
int BuilderProgressMaximum(Edition edition);

// Timer periods of the background builder.
inline constexpr int kPassOverPeriodMilliseconds = 50;  // after a table passed over
inline constexpr int kBuiltPeriodMilliseconds = 200;    // after a table built
inline constexpr int kAcceleratorPeriodMilliseconds = 100;  // when 加速器 is checked
// How long a build tries to select the shown history: this many tries,
// 20 ms apart.
inline constexpr int kSelectHistoryAttempts = 50;

// The background builder's progress bar (进度条1). The position is set
// after each table, on the worker thread too: an implementation must
// accept calls from any thread.
class BuilderProgress {
 public:
  virtual ~BuilderProgress() = default;
  virtual void SetMaximum(int maximum) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void SetVisible(bool visible) = 0;
};

struct DriverSettings {
  std::filesystem::path run_directory;
  Edition edition = Edition::kZorbin;
  std::string database_password;  // opens "03.dat" and "tj.dat"
  // Milliseconds of a monotonic clock for the one-second guards;
  // SteadyMilliseconds when empty.
  std::function<long long()> clock;
};

enum class TableBuildOutcome {
  kSaved,                // built and saved as its cache file
  kBuilt,                // built, not saved (asked not to)
  kPassedOver,           // cached, disabled or hidden (or no routines, for the worker): nothing built
  kNotInMenu,            // no menu item has this number: nothing built
  kStopped,              // the stop flag ended it: no file written
  kNoRecords,            // the shown history is empty: nothing built
  kHistoryUnavailable,   // "03.dat" could not be selected: nothing built
  kPoolUnavailable,      // the candidate pool could not be read: no file written
  kSaveFailed,           // built, but the cache file could not be written
  kTooLarge,             // more rows or columns than a table can hold: nothing built, no file written
  kLayoutFault,          // the table's design names a cell its header did not lay: no file written
};

struct BuildOptions {
  // A table whose cache file exists is passed over.
  bool reuse_cached = true;
  // Write the cache file of a finished table.
  bool save = true;
  // Pass over a table without routines (the background builder: no bare
  // frames in the cache).
  bool pass_over_without_routines = false;
};

enum class ShowResult {
  kIgnored,          // the worker is building this very table: nothing changed
  kShownFromCache,   // loaded from its cache file
  kBuilt,            // built now and shown
  kNoRecords,        // empty shown history: show `notice`; nothing else changed
  kNotBuilt,         // a disabled or hidden item: the grid keeps its table
  kBuildFailed,      // the data could not be read, or the table is too large (`notice`
                     // says so): the grid keeps its table
  kNotInMenu,        // no such menu position: nothing changed
};

struct ShowRequest {
  // Class tables only: reload the digit classes of `group_type` from the
  // settings file first (ShouldReloadDigitClasses).
  bool reload_digit_classes = true;
  std::string group_type;  // GetSelectedGroupType: "", "组六" or "组三"
  // Called with true before a table is built (the window shows its
  // animation and lets events run) and with false when the build is over.
  std::function<void(bool)> building;
};

struct ShowOutcome {
  ShowResult result = ShowResult::kNotInMenu;
  int table_number = 0;
  TableBuildOutcome build = TableBuildOutcome::kPassedOver;  // when a build ran
  std::string draw_count_text;  // new text of 编辑框1; empty: unchanged
  std::string notice;           // text for the notice box; empty: none
  // The rest only when the request got past the checks (not for kIgnored,
  // kNoRecords, kNotInMenu):
  std::string class_members_text;  // new text of 编辑框2
  std::vector<int> column_widths;  // ColumnWidths of the shown table (empty when it did not change)
};

class TableDriver {
 public:
  TableDriver(DriverSettings settings, const TableDispatch& dispatch, menu::MenuModel& menu);
  TableDriver(const TableDriver&) = delete;
  TableDriver& operator=(const TableDriver&) = delete;
  // Stops the worker (without pumping events).
  ~TableDriver();

  // --- Hooks of the main window (all optional) ------------------------------
  void SetTimer(BuilderTimer* timer) { worker_.SetTimer(timer); }
  void SetProgress(BuilderProgress* progress) { progress_ = progress; }
  void SetEventPump(std::function<void()> pump) { worker_.SetEventPump(std::move(pump)); }

  const DriverSettings& Settings() const { return settings_; }
  std::filesystem::path ShownHistoryFile() const { return settings_.run_directory / "03.dat"; }
  std::filesystem::path PoolFile() const { return settings_.run_directory / "tj.dat"; }

  // --- The shown window -------------------------------------------------------
  int RequestedDrawCount() const { return requested_draws_; }
  void SetRequestedDrawCount(int draws) { requested_draws_ = draws; }
  int ShownDrawCount() const { return shown_draws_.load(std::memory_order_relaxed); }
  void SetShownDrawCount(int draws) { shown_draws_.store(draws, std::memory_order_relaxed); }
  int FirstShownRecord() const { return first_shown_record_.load(std::memory_order_relaxed); }

  // --- Requests ----------------------------------------------------------------
  // OnTableMenuItemClicked: the table at the menu's current position
  // (group, item) into `shown`, the visible grid's model. Marks the item
  // in the menu (icon 1, the others of its group 2), shows the cached
  // file, or stops the worker, sets the shown window and builds the table.
  // A cache file that cannot be loaded is deleted and the table rebuilt.
  ShowOutcome OnTableMenuItemClicked(int group, int item, grid::GridModel& shown, const ShowRequest& request = {});

  // Builds table `number` into the build grid and saves its cache file.
  // Switches the builder's timer off first and re-arms it at the end.
  TableBuildOutcome BuildStatisticsTable(int number, const BuildOptions& options = {});
  // The build grid (父表格) with the last table built.
  const grid::GridModel& BuildGrid() const { return build_grid_; }

  // --- Worker control ------------------------------------------------------------
  bool StopTableWorker() { return worker_.StopTableWorker(); }
  // The one way for the UI thread to the data the worker shares with it
  // (see WorkerPause): auto pause = driver.PauseWorker();
  WorkerPause PauseWorker() { return worker_.Pause(); }
  bool WorkerPaused() const { return worker_.Paused(); }
  ThreadState GetWorkerThreadState() const { return worker_.GetWorkerThreadState(); }
  int TableBuildStage() const { return worker_.TableBuildStage(); }
  void SetTableBuildStage(int stage) { worker_.SetTableBuildStage(stage); }
  bool StopTableBuild() const { return worker_.StopRequested(); }

  // --- Background builder -------------------------------------------------------
  // The builder timer's tick: starts the worker for TableBuildStage when
  // none runs, or ends the building past the edition's last table.
  void OnTableTimerTick();
  // The worker's routine: builds table `number` (passing over a cached,
  // disabled or hidden table, or one without routines).
  void TableWorkerThreadEntry(int number);
  // 加速器 (Tavrin edition): whether background building is wanted.
  bool AcceleratorChecked() const { return accelerator_.load(std::memory_order_relaxed); }
  void SetAcceleratorChecked(bool checked) { accelerator_.store(checked, std::memory_order_relaxed); }
  // The click on 加速器, `checked` its state after the click. Within one
  // second of the last table display (or of an undone click) the click is
  // undone. Returns the state the box must show.
  bool OnTableAcceleratorClicked(bool checked);

  // --- The condition filter ----------------------------------------------------
  // The filter's choices every later build reads (the Tavrin edition's
  // "二码分布" orders its pairs by them); set while the worker is paused.
  void SetFilterChoices(const WorkerPause& pause, FilterChoicesSnapshot choices) {
    (void)pause;
    filter_choices_ = std::move(choices);
  }
  const FilterChoicesSnapshot& FilterChoices() const { return filter_choices_; }

  // --- The class inputs ---------------------------------------------------------
  // The digit classes (the user's classes, the transform mode and group,
  // ShuffledDigits) and the stage-1 choice every later build reads, made
  // by the UI thread and set while the worker is paused. A value that
  // differs from the one in force clears the class tables' cache folder,
  // since every cached class table was built from the old one; true
  // unless that clearing failed.
  bool SetDigitClasses(const WorkerPause& pause, DigitClasses classes);
  const DigitClasses& GetDigitClasses() const { return digit_classes_; }
  bool SetStage1Choice(const WorkerPause& pause, Stage1Choice choice);
  const Stage1Choice& GetStage1Choice() const { return stage1_; }

  // --- The omission counts ----------------------------------------------------------
  // A double click on the shown table: the mode to show the omission
  // counts with (ShowOmissionValues), 1 for the first, third, fifth ...
  // double click and 0 for the others, whatever 遗漏值框 says.
  int OnTableDoubleClicked() { return omission_toggles_++ % 2 == 0 ? 1 : 0; }

  // --- The one-second guard --------------------------------------------------------
  // LastTableShownTime, set after every table display.
  std::optional<long long> LastTableShownTime() const { return last_shown_; }
  // A click less than one whole second after the last table display is
  // refused (true) and moves the time to now.
  bool RefuseQuickRepeat();

 private:
  long long Now() const;
  bool SelectShownHistory();
  TableBuildOutcome PassOver(TableBuildOutcome outcome);
  TableBuildOutcome Build(const menu::ItemPosition& position, const TableEntry* entry,
                          const std::filesystem::path& file, const BuildOptions& options);
  void ReArmTimer(bool stopped);

  DriverSettings settings_;
  const TableDispatch& dispatch_;
  menu::MenuModel& menu_;
  BuilderProgress* progress_ = nullptr;
  grid::GridModel build_grid_;
  int requested_draws_ = kDefaultRequestedDrawCount;
  std::atomic<int> shown_draws_{0};
  std::atomic<int> first_shown_record_{1};
  std::atomic<bool> accelerator_{false};
  std::optional<long long> last_shown_;
  bool ClearClassTableCache();

  FilterChoicesSnapshot filter_choices_;  // changed only while the worker is paused
  DigitClasses digit_classes_;            // likewise
  Stage1Choice stage1_;                   // likewise
  long long omission_toggles_ = 0;  // OmissionToggleCount
  WorkerControl worker_;  // last: the worker ends before the rest goes away
};

}  // namespace stats
