#pragma once
// Keeping the draw history up to date without a window: a draw typed in by
// hand and the last one taken back off, the rebuild of the shown history
// and the candidate pool when the user leaves the update panel, and the
// console's history options that reshape the working history.
//
// Two histories must be told apart. The kept game history ("3d.dat" or
// "p3.dat") changes only by draws the user added, deleted or downloaded.
// The working history "pl3.dat" starts as its copy, takes hand entries and
// downloads, and may be reshaped by the history options (test numbers
// merged in as draws, test numbers shown as draws, a machine or ball
// choice, Pick-3 draws derived from "排列5" draws). A reshaped working
// history is never copied over the kept one: the caller keeps whether the
// working history is reshaped, and a hand entry on a reshaped working
// history first puts the kept history back in its place.
//
// In the pick-five configuration a hand change reaches two kept files: the
// "排列5" history "pl5.dat" at once, the Pick-3 history "p3.dat" only when
// the working history is kept. Before "pl5.dat" first changes, the undo
// record "pl5.undo" is put on the disk: the "pl5.dat" of that moment and a
// digest of the "p3.dat" it goes with. While "p3.dat" is still that file
// the change is not kept, and the next start puts the "pl5.dat" back; once
// "p3.dat" is another file the change is kept and the record is stale. So
// a run killed anywhere in between leaves both files as before or both
// changed, and the one step that decides is the atomic replacement of
// "p3.dat" itself.
//
// Every routine that touches the record database takes the table worker's
// pause token: the builder shares the database's one cursor.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/product_config.hpp"
#include "stats/core/next_issue.hpp"  // NextIssueNumber, the rule of the issue a hand entry adds
#include "stats/driver/worker_control.hpp"

namespace shell {

// --- Rules ------------------------------------------------------------------------

// A draw is taken off by hand only while the working history holds more
// records than this: 3900 for 3D, 2900 for Pick-3.
int DeletionFloor(config::Game game);

// Where hand entries go, by product configuration.
struct EntryConfig {
  config::Game game = config::Game::kThreeD;
  bool pick_five = false;  // "排列3Tavrin": five digits typed, the "排列5" history takes them too
};

// What the user typed on the manual page.
struct HandEntry {
  std::string number;       // 奖号编辑框
  std::string test_number;  // 试机号编辑框 (3D only)
  std::string machine;      // 机编辑框 (3D only)
  std::string ball;         // 球编辑框 (3D only)
};

// The notice a hand entry is refused with (GBK), empty when it may be
// added: the number is three digits (five in the pick-five configuration),
// a 3D test number empty or three digits, and `new_issue` a seven-digit
// issue with a sequence from 001 that follows `last_issue`.
std::string CheckHandEntry(const EntryConfig& config, const HandEntry& entry, std::string_view last_issue,
                           std::string_view new_issue);

// The console's 3D options.
struct HistoryOptions3d {
  bool machine_1 = false;           // 选择框21 "1机"
  bool machine_2 = false;           // 选择框22 "2机"
  bool ball_1 = false;              // 选择框23 "1球"
  bool ball_2 = false;              // 选择框24 "2球"
  bool merge_test_numbers = false;  // 选择框12 "合并试机号"
  bool test_numbers_only = false;   // 选择框20 "只看试机号"
};

// The machines and ball sets a rebuild takes: each unticked pair counts as
// fully chosen (neither machine ticked: both machines; neither ball
// ticked: both ball sets).
struct MachineBallChoice {
  bool machine_1 = true, machine_2 = true, ball_1 = true, ball_2 = true;
  bool All() const { return machine_1 && machine_2 && ball_1 && ball_2; }
  // Whether a draw of this machine ("机") and ball set ("球") is taken. A
  // draw that does not record them is taken only when everything is chosen.
  bool Takes(std::string_view machine, std::string_view ball) const;
};
MachineBallChoice ChooseMachinesAndBalls(const HistoryOptions3d& options);

// A record of a draw history: "试机号", "期号", "开奖号", "机", "球".
struct DrawRecord {
  std::string test_number, issue, number, machine, ball;
  friend bool operator==(const DrawRecord&, const DrawRecord&) = default;
};

// "合并试机号": each test number stands as a draw of its own just before the
// draw of its issue; fields 1, 4 and 5 hold one blank.
std::vector<DrawRecord> MergeTestNumbers(const std::vector<DrawRecord>& history);

// The console's Pick-3 source.
enum class PickThreeSource {
  kNone,    // no option ticked: the working history stays as it is
  kKept,    // "排列3": the kept Pick-3 history
  kMiddle,  // "中排3": d2 d3 d4 of the "排列5" draw
  kBack,    // "后排3": d3 d4 d5
  k124,     // "124排3": d1 d2 d4
  k125,     // "125排3": d1 d2 d5
  k235,     // "235排3": d2 d3 d5
};
// The three digits of a derived Pick-3 draw; the source itself for kNone
// and kKept. A source shorter than five characters gives empty text.
std::string DerivePickThree(std::string_view five_digits, PickThreeSource source);

// --- The files ---------------------------------------------------------------------

// The last draw of a history file, read through the record database; an
// open file is read as it is (and left open and current), a closed one is
// opened and closed again. Empty fields when it has no draw or does not open.
DrawRecord ReadLastDraw(const std::filesystem::path& file);

struct HandEntryResult {
  bool added = false;
  std::string issue;   // the issue computed for the draw (also when refused)
  std::string notice;  // GBK: why nothing was added
};
// Adds the draw after the working history's last one: to "pl3.dat" (left
// open) and, in the pick-five configuration, to "pl5.dat" (closed again,
// after the undo record). Nothing is written when the check refuses it or
// a file does not open.
HandEntryResult AddDrawByHand(const stats::WorkerPause& pause, const std::filesystem::path& run_dir,
                              const EntryConfig& config, const HandEntry& entry, int current_year);

struct TakeOffResult {
  bool taken = false;  // false: at the floor, or the file does not open
  DrawRecord shown;    // the new last draw ("pl5.dat"'s in the pick-five configuration)
};
// Takes the working history's last draw off while it is above its floor
// (and, in the pick-five configuration, the last "排列5" draw with it).
TakeOffResult TakeLastDrawOff(const stats::WorkerPause& pause, const std::filesystem::path& run_dir,
                              const EntryConfig& config);

// The step of a rebuild that failed.
enum class RebuildStep {
  kNone,
  kWritePool,            // "tj.dat" from "all.dat"
  kOpenWorkingHistory,   // "pl3.dat" does not open: the program cannot go on
  kKeepHistory,          // the working history could not replace the kept one
  kReadSource,           // the kept history or "pl5.dat" does not open
  kNothingChosen,        // the machine and ball choice takes no draw
  kWriteWorkingHistory,  // "pl3.dat" could not be written
  kWriteShownHistory,    // "03.dat" could not be written or opened
};

struct RebuildResult {
  bool ok = false;
  RebuildStep failed_step = RebuildStep::kNone;
  std::string error;       // GBK, when !ok
  std::string last_issue;  // of the working history afterwards
  int shown_records = 0;   // of "03.dat" afterwards
};

// The update panel's rebuild: "tj.dat" anew from "all.dat"; the working
// history's last issue; with `keep`, the working history written over the
// kept history of `game`; "03.dat" anew from the working history,
// left open and current.
RebuildResult RebuildAfterUpdate(const stats::WorkerPause& pause, const std::filesystem::path& run_dir,
                                 config::Game game, bool keep);

// Writes the working history over the kept game history (atomically); a
// pick-five undo record is stale afterwards and goes.
bool KeepWorkingHistory(const stats::WorkerPause& pause, const std::filesystem::path& run_dir,
                        config::Game game);

// Puts the kept game history back as the working history ("pl3.dat",
// left open and current).
bool RestoreWorkingHistory(const stats::WorkerPause& pause, const std::filesystem::path& run_dir,
                           config::Game game);

// The console's rebuilds: "tj.dat" anew, the working history from the kept
// 3D history as the options say (or from the kept Pick-3 history or the
// "排列5" history), "03.dat" anew, open and current. `reshaped` says
// whether the working history is other than the kept history afterwards.
// A machine and ball choice that takes no draw changes no file.
RebuildResult RebuildWithHistoryOptions(const stats::WorkerPause& pause, const std::filesystem::path& run_dir,
                                        const HistoryOptions3d& options, bool* reshaped);
RebuildResult RebuildWithPickThreeSource(const stats::WorkerPause& pause, const std::filesystem::path& run_dir,
                                         PickThreeSource source, bool* reshaped);

// Puts the undo record on the disk before "pl5.dat" is changed while
// "p3.dat" waits for "返回" (a hand change calls it itself; a download of
// the "排列5" history calls it before it replaces the file). A record for
// the present "p3.dat" is left as it is: it holds the "pl5.dat" from
// before every change not yet kept. False: "pl5.dat" must not change.
bool RecordPickFiveUndo(const std::filesystem::path& run_dir);

// What the start found of a hand change an earlier run left between the
// two kept histories of the pick-five configuration.
enum class SettleOutcome {
  kNothingPending,  // no undo record
  kRolledBack,      // not kept: "pl5.dat" is as it was before the change
  kAlreadyKept,     // "p3.dat" had taken the change: the stale record went
  kDamaged,         // a record that does not read whole went, nothing else touched
  kFailed,          // "p3.dat" does not read or "pl5.dat" could not be written: the record stays
};
// Run at the start, before either history is opened.
SettleOutcome SettleInterruptedHandChange(const std::filesystem::path& run_dir);

}  // namespace shell
