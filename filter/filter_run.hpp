#pragma once
// The condition filter's run: the period selection, stage 1 with the
// number type, its exclusion, stage 2 ("再滤") and its exclusion, over the
// working databases of a run directory, with the result written into the
// shown history "03.dat" and the candidate pool "tj.dat" that every table
// reads.
//
// The run never changes the kept game history or the working history
// "pl3.dat": every run selects afresh from the whole working history. The
// shown history and pool are replaced only when every step has succeeded,
// so a failed step (or a process killed mid-run) leaves them as they were.
//
// The record database is shared with the table worker: the caller holds
// the worker paused for the whole run.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "filter/criteria/choices.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/driver/worker_control.hpp"

namespace filter {

// The working files of a run directory the filter reads and writes.
inline constexpr std::string_view kWorkingHistoryFile = "pl3.dat";  // read only
inline constexpr std::string_view kAllNumbersFile = "all.dat";      // read only
inline constexpr std::string_view kHistoryStageFile = "tmp.dat";
inline constexpr std::string_view kPoolStageFile = "tjtp.dat";
inline constexpr std::string_view kFilteredHistoryFile = "03.dat";  // the shown history
inline constexpr std::string_view kReferencePoolFile = "tj.dat";    // the candidate pool
inline constexpr std::string_view kSwapFile = "swp.dat";


struct FilterRunInput {
  std::filesystem::path run_dir;
  std::string password;  // the working-file password
  FilterChoices choices;
  stats::DigitClasses classes;  // the classes the class criteria test against
};

// The file step of a run that failed.
enum class FilterStep {
  kNone,
  kOpenWorkingHistory,  // "pl3.dat" does not open
  kOpenAllNumbers,      // "all.dat" does not open (or has no field "开奖号")
  kWriteHistoryStage,   // "tmp.dat" could not be written
  kWritePoolStage,      // "tjtp.dat" could not be written
  kWriteSwap,           // "swp.dat" could not be written
  kFlushShownHistory,   // the changes of the open "03.dat" could not be written before it is replaced
  kWriteShownHistory,   // "03.dat" could not be written
  kWritePool,           // "tj.dat" could not be written ("03.dat" was put back)
  kOpenShownHistory,    // "03.dat" does not open again after the run
};

struct FilterRunResult {
  bool ok = false;                   // false: a file step failed; "03.dat" and "tj.dat" are unchanged
  FilterStep failed_step = FilterStep::kNone;
  std::string error;                 // GBK: which step failed and why (when !ok)
  std::vector<std::string> notices;  // GBK: e.g. a stage whose choice reached no
                                     // test passed its input through
  int history_count = 0;             // records of the shown history after the run
  int pool_count = 0;                // records of the candidate pool after the run
};

// Runs the filter over the working files of `input.run_dir`. "pl3.dat" and
// "all.dat" are opened (or, when open, used as they are); afterwards they
// stay open, "03.dat" is open and current (also after a failed step, when
// it exists), and the stage files are closed, holding:
//   "tmp.dat"  the last stage's input (the type set, or after stage 2 the
//              stage-1 result); after that stage's exclusion the result;
//   "tjtp.dat" the same for the candidate pool;
//   "swp.dat"  after stage 2 the stage-1 pool result; otherwise untouched.
// A stage whose choice reaches no test passes its input through unchanged
// (its "排 除" then changes nothing either) and adds a notice naming the
// choice.
FilterRunResult RunFilter(const stats::WorkerPause &pause, const FilterRunInput &input);

// Which of the four filter-only tables the run makes meaningful, and
// whether a chosen criterion rests on the user's digit classes.
struct TableMenuUpdate {
  bool group_six_features = false;    // 3, 5 "组六特征"
  bool group_three_features = false;  // 3, 6 "组三特征"
  bool consecutive_features = false;  // 3, 7 "连号特征"
  bool tav_two_code = false;          // 4, 8 "Tav 二 码"
  bool custom_class_criterion = false;
};
TableMenuUpdate UpdateTableMenuForFilter(const FilterChoices &choices);

}  // namespace filter
