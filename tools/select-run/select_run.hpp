#pragma once
// select-run: runs a condition set through the selection tool's core, as
// "选 号" does, and prints the result and its report.
//
//   select-run [--edition Zorbin|Tavrin] [--game 3d|p3] [--issue YYYYNNN]
//              [--year YYYY] [--show-conditions] [--category N] [--seed N] SNAPSHOT
//
// SNAPSHOT is a condition set as the window's slots keep it (see
// selection/core/condition_set.hpp), or @FILE naming a file that holds
// one (a line end at the end of the file is not part of it). The set is
// put onto an empty window: what it does not name stays unselected,
// unticked and empty. --edition picks the panel (default Zorbin, 38 rows;
// Tavrin 59), --game the lottery of the product line (default 3d),
// --issue the last drawn issue the forecast counts on (default none),
// --year the current year the forecast takes (default the clock's; in a
// year later than the last issue's the forecast is that year's first draw),
// --show-conditions ticks "显示条件", --category the item of 分类框 (0-19,
// default 0 "常  规"), --seed the random thinning's seed (default: the
// process's own seeding).
//
// Output: UTF-8 with "\n" line ends: "count N", then the result text (the
// numbers each followed by a blank), then the report.
//
// Exit status: 0 done; 2 bad arguments, an unreadable @FILE or a text that
// is not a condition set of the edition's panel, with the reason.

#include <cstdint>
#include <optional>
#include <string>

#include "app/config/product_config.hpp"
#include "stats/core/edition.hpp"

namespace select_run {

struct Options {
  stats::Edition edition = stats::Edition::kZorbin;
  config::Game game = config::Game::kThreeD;
  std::string last_issue;        // GBK
  std::optional<int> year;       // the clock's when not given
  bool show_conditions = false;
  int category = 0;
  std::optional<std::uint32_t> seed;
  std::string snapshot;  // GBK
};

struct Result {
  int exit_code = 0;
  std::string output;   // UTF-8
  std::string message;  // UTF-8
};

// The command line, the program name first.
bool ParseArguments(int argc, const char* const* argv, Options& options, std::string& error);

// Runs the set and prints it.
Result RunSnapshot(const Options& options);

// The whole tool: arguments, then the run.
Result Run(int argc, const char* const* argv);

}  // namespace select_run
