#pragma once
// table-dump: builds one statistics table of a run directory exactly as the
// program does, through the table driver, and prints the finished grid as
// text.
//
//   table-dump RUN_DIR TABLE [--draws N] [--edition Zorbin|Tavrin] [--cache]
//
// RUN_DIR holds the shown history "03.dat", the candidate pool "tj.dat"
// and optionally the settings file "user.ini" (the digit classes and the
// draw count "显示期数", default 60). TABLE is a table number or the exact
// text of its menu item. --draws sets the draw count; --cache also writes
// the table's cache file under RUN_DIR\tmp.
//
// Output: UTF-8, one line per grid row, the cells in column order joined
// by tabs; a merged range prints its text in its first cell and nothing in
// the others; a tab or line break inside a cell prints as a blank.
//
// Exit status: 0 done; 2 bad arguments, an unknown table (or one the
// edition does not offer), a missing or damaged database (or one of the
// wrong kind); 1 when the table could not be built for another reason (an
// empty history, more draws than a table holds, a cache file that could
// not be written).

#include <filesystem>
#include <optional>
#include <string>

#include "platform/grid/grid.hpp"
#include "stats/driver/table_dispatch.hpp"

namespace table_dump {

struct Options {
  std::filesystem::path run_directory;
  std::string table;  // a number or a menu text (UTF-8; GBK is accepted too)
  std::optional<int> draws;
  stats::Edition edition = stats::Edition::kZorbin;
  bool write_cache = false;
};

struct Result {
  int exit_code = 0;
  std::string output;   // the table (UTF-8)
  std::string message;  // why it failed (UTF-8)
};

// The command line after the program name: false with `error` set when it
// is not one the tool takes.
bool ParseArguments(int argc, const char* const* argv, Options& options, std::string& error);

// The grid as the tool prints it.
std::string GridToText(const grid::GridModel& grid);

// Builds and prints the table. Opens and closes the run directory's
// databases; the record database holds nothing of them afterwards.
Result DumpTable(const Options& options, const stats::TableDispatch& dispatch = stats::StandardTableDispatch());

// The whole tool: arguments, then the table.
Result Run(int argc, const char* const* argv);

}  // namespace table_dump
