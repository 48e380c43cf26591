#pragma once
// The golden outputs of table-dump: every table that has routines, as the
// tool prints it over a published 福彩3D history with 60 draws shown, and
// beside it the table's layout (column widths, row heights, merged ranges,
// and each cell's colours, font and alignment, row by row). The golden test
// compares them with the stored files; `table-dump-golden` writes those
// files, on purpose, after a change to a table.
//
// The history is cut after issue 2026311, so that a longer published file
// does not move the figures.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "stats/driver/table_dispatch.hpp"

namespace table_dump {

inline constexpr std::string_view kGoldenLastIssue = "2026311";
inline constexpr int kGoldenShownDraws = 60;

// The CSV up to and including the row of `last_issue` (all of it when no
// row has that issue).
std::string CutAfterIssue(const std::string& csv, std::string_view last_issue);

// The grid's look as text: widths, heights, merged ranges, then per row
// the cells' styles as runs of a style number ("3*12" is twelve cells of
// style 3); the styles are listed at the end.
std::string LayoutToText(const grid::GridModel& grid);

// "table-07.tsv", "table-43.layout".
std::string GoldenFileName(int table, std::string_view extension);

struct GoldenFile {
  int table = 0;
  std::string name;  // GoldenFileName
  std::string text;
};

struct GoldenOutputs {
  std::vector<GoldenFile> files;  // in table order, ".tsv" before ".layout"
  std::string error;              // the first table that could not be built (UTF-8); empty when all were
};

// The outputs of every table of the edition that has routines, built in
// `run_directory` (the shown history and the pool as the tool reads them);
// writes the tables' cache files there.
GoldenOutputs BuildGoldenOutputs(const std::filesystem::path& run_directory, stats::Edition edition);

struct GoldenResult {
  int exit_code = 0;
  std::string output;   // what was written, one line per edition (UTF-8)
  std::string message;  // why it failed (UTF-8)
};

// The writer's whole command line after the program name:
//
//   table-dump-golden PUBLISHED_CSV GOLDEN_FOLDER
//
// builds the run directory from the published history (cut after
// kGoldenLastIssue) in a temporary folder and writes the outputs of both
// editions into GOLDEN_FOLDER/Zorbin and GOLDEN_FOLDER/Tavrin. Exit status 0
// done, 2 bad arguments or an unreadable or unsound history, 1 a table that
// could not be built or a file that could not be written.
GoldenResult WriteGoldenOutputs(int argc, const char* const* argv);

}  // namespace table_dump
