#pragma once
// What a statistics table's three routines work with. The driver sets it up
// for each build: the grid to fill (never a window: builds also run on the
// background worker), the shown window of the history, the run directory
// with its databases, and the stop flag.
//
// Contract of the routines, called in this order after the frame is laid
// and with the shown history ("03.dat") the current database, positioned
// on the first shown record:
//   header builder     column count, group titles, labels, widths, bands;
//   row filler         rows 2..N+1 from the current record on; returns at
//                      once when the stop flag is set (tested before each draw);
//   statistics routine the shared walk (ComputeTableStatistics) with the
//                      table's groups; its result tells the driver whether
//                      the table may be saved.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/grid/grid.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/edition.hpp"
#include "stats/core/engine/table_walk.hpp"

namespace stats {

struct DeclaredTableState;  // table_declaration.cpp

// What the Tavrin edition's two-digit header reads of the condition
// filter: the current items of the two stages' criterion and value lists
// and the "再滤" box. The UI thread takes this snapshot from its controls
// and hands it to the driver while the worker is paused; every build gets
// its own copy in its context. The default is the filter's state after a
// reset: no criterion, no value, "再滤" not ticked.
struct FilterChoicesSnapshot {
  std::string criterion1;  // text of the current item of the stage-1 criterion list
  std::string value1;      // text of the current item of its value list
  int value1_index = -1;   // index of that item, -1 for none
  std::string criterion2;  // the same for stage 2
  std::string value2;
  int value2_index = -1;
  bool refilter = false;  // "再滤" ticked: stage 2 takes part

  friend bool operator==(const FilterChoicesSnapshot&, const FilterChoicesSnapshot&) = default;
};

// The stage-1 condition choice of the main window as "Tav 二 码" reads it:
// the criterion (组合框1), its value (组合框2) and whether "排 除"
// (选择框10) is ticked, taken from the controls on the UI thread. The
// default is the filter's initial state: no criterion.
struct Stage1Choice {
  std::string criterion;  // GBK, "" for none
  std::string value;      // GBK
  bool exclude = false;

  friend bool operator==(const Stage1Choice&, const Stage1Choice&) = default;
};

struct TableContext {
  grid::GridModel* grid = nullptr;
  int fixed_columns = 2;       // F: 2 or 3, from the dispatch
  int shown_draws = 0;         // ShownDrawCount (N)
  int first_shown_record = 1;  // FirstShownRecord
  std::filesystem::path run_directory;
  Edition edition = Edition::kZorbin;
  std::string pool_password;  // the working files' password
  const std::atomic<int>* stop = nullptr;  // StopTableBuild
  FilterChoicesSnapshot filter_choices;
  // The digit classes (the user's classes, the transform group, the digit
  // permutation) and the stage-1 choice the build is made for: snapshots
  // the UI thread handed over before the build, never changed during it.
  DigitClasses digit_classes;
  Stage1Choice stage1;

  // The declaration of a declared table, made by the first of its routines
  // and shared by the others (table_declaration.hpp).
  std::shared_ptr<DeclaredTableState> declared;

  bool StopRequested() const { return stop && stop->load(std::memory_order_relaxed) != 0; }
  // The walk's view of this build.
  TableBuild Walk() const {
    return TableBuild{grid, fixed_columns, shown_draws, run_directory / "tj.dat", pool_password, stop};
  }
};

using TableHeaderBuilder = void (*)(TableContext&);
using TableRowFiller = void (*)(TableContext&);
using TableStatisticsRoutine = BuildResult (*)(TableContext&);

struct TableRoutines {
  TableHeaderBuilder header = nullptr;
  TableRowFiller rows = nullptr;
  TableStatisticsRoutine statistics = nullptr;
};

// Declares the three routines of table `Name` under the names the dispatch
// and the tests use: Build<Name>Header, Fill<Name>Rows and
// Compute<Name>Statistics. One line a table in its folder's header.
#define STATS_TABLE_ROUTINES(Name)                 \
  void Build##Name##Header(TableContext& table); \
  void Fill##Name##Rows(TableContext& table);    \
  BuildResult Compute##Name##Statistics(TableContext& table)

}  // namespace stats
