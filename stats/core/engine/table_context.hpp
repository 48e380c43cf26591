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
#include "stats/core/engine/table_walk.hpp"

namespace stats {

struct DeclaredTableState;  // table_declaration.cpp

struct TableContext {
  grid::GridModel* grid = nullptr;
  int fixed_columns = 2;       // F: 2 or 3, from the dispatch
  int shown_draws = 0;         // ShownDrawCount (N)
  int first_shown_record = 1;  // FirstShownRecord
  std::filesystem::path run_directory;
  std::string edition = "Zorbin";  // EditionWord: "Zorbin" or "Tavrin"
  std::string pool_password;       // the working files' password
  const std::atomic<int>* stop = nullptr;  // StopTableBuild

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

}  // namespace stats
