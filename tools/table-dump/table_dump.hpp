#pragma once
// table-dump: builds one statistics table of a run directory exactly as the
// program does, through the table driver, and prints the finished grid as
// text.
//
//   table-dump RUN_DIR TABLE [--draws N] [--edition Zorbin|Tavrin] [--cache]
//              [--classes "A|B|C"] [--transform-group N] [--shuffle DIGITS]
//              [--stage1 "CRITERION|VALUE|EXCLUDE"]
//
// RUN_DIR holds the shown history "03.dat", the candidate pool "tj.dat"
// and optionally the settings file "user.ini" (the digit classes and the
// draw count "显示期数", default 60). TABLE is a table number or the exact
// text of its menu item. --draws sets the draw count; --cache also writes
// the table's cache file under RUN_DIR\tmp. Every table of the edition's
// menu that has routines is built, also one whose item the program keeps
// hidden ("重号和9差5"); one whose item is disabled until the filter's
// choice fits is built only for such a choice (--stage1).
//
// The inputs of the class tables, which the program takes from its main
// window: --classes the three custom class sides (笑, 乐, 顺), each digits
// separated by blanks as the settings file stores them ("0 2 3 4 9|1 2 5 6
// 9|1 2 4 6 8"; default: those of RUN_DIR\user.ini, else the defaults);
// --transform-group the transform mode on with group N, 1 to 41 (default
// off); --shuffle the ten digits of the digit permutation (default the
// identity, 0123456789); --stage1 the stage-1 condition choice that "Tav 二
// 码" is built for (default none: the menu item stays disabled), EXCLUDE
// 1 when "排 除" is ticked, 0 or empty when not.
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

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/grid/grid.hpp"
#include "stats/driver/table_dispatch.hpp"
#include "stats/tables/feature_tables/stage1_choice.hpp"

namespace table_dump {

struct Options {
  std::filesystem::path run_directory;
  std::string table;  // a number or a menu text (UTF-8; GBK is accepted too)
  std::optional<int> draws;
  stats::Edition edition = stats::Edition::kZorbin;
  bool write_cache = false;
  std::optional<std::array<std::string, 3>> classes;  // the stored texts of 笑, 乐, 顺
  std::optional<int> transform_group;                 // 1-based; none: transform mode off
  std::array<int, 10> shuffle = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  stats::Stage1Choice stage1;  // GBK texts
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
