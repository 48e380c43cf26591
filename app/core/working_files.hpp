#pragma once
// The working databases of a run: made from the shipped files when the main
// window is first activated, closed and deleted at shut-down.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/config/product_config.hpp"
#include "stats/driver/worker_control.hpp"

namespace shell {

struct WorkingDatabases {
  std::string last_issue_number;  // "期号" of the working history's last draw; empty when it has none
};

// The step of PrepareWorkingDatabases that failed.
enum class PrepareStep {
  kNone,
  kCopyGameHistory,     // the game's history could not be copied over "pl3.dat"
  kOpenAllNumbers,      // "all.dat" does not open
  kWritePool,           // "tj.dat" could not be written
  kOpenWorkingHistory,  // "pl3.dat" does not open
  kCheckHistory,        // the game's history fails the history check
  kWriteShownHistory,   // "03.dat" could not be written
  kOpenShownHistory,    // "03.dat" does not open
};

// In this order: settles a hand change an earlier run left between the
// kept histories (SettleInterruptedHandChange); copies the game's kept
// history ("3d.dat" or "p3.dat") over "pl3.dat";
// opens "all.dat" and writes its
// field "开奖号" of every record into "tj.dat"; opens "pl3.dat", checks it
// as a kept three-digit history (CheckKeptHistory), reads the "期号" of its
// last record and writes all its records into "03.dat"; opens
// "03.dat", which stays the current database. Every database is opened
// with config::BuildDatabasePassword(); "all.dat", "pl3.dat" and "03.dat"
// stay open.
//
// The first step that fails stops the preparation: nothing, the step in
// `failed_step` and a message naming the file and the cause (GBK) in
// `error`. A failed copy of the history is reported as such, so an old
// "pl3.dat" that start-up could not delete is never taken for this run's.
// The record database is the table worker's too: the caller holds it paused.
std::optional<WorkingDatabases> PrepareWorkingDatabases(const stats::WorkerPause& pause,
                                                        const std::filesystem::path& run_dir, config::Game game,
                                                        std::string* error, PrepareStep* failed_step = nullptr);

// The working history alone, for a filter run outside the main window: the
// kept history `game_history` (of any folder) copied over "pl3.dat" of
// `run_dir`, opened and checked as PrepareWorkingDatabases does, with its
// failures named as there (kCopyGameHistory, kOpenWorkingHistory,
// kCheckHistory). "pl3.dat" stays open and current. "tj.dat" and "03.dat"
// are not made: a filter run writes both anew from "pl3.dat" and "all.dat".
// The worker is held paused.
std::optional<WorkingDatabases> PrepareWorkingHistory(const stats::WorkerPause& pause,
                                                      const std::filesystem::path& game_history,
                                                      const std::filesystem::path& run_dir, std::string* error,
                                                      PrepareStep* failed_step = nullptr);

// Closes every open database and deletes the six working files; the answer
// lists those that could not be deleted. The worker is held paused.
std::vector<std::filesystem::path> CloseAndDeleteWorkingFiles(const stats::WorkerPause& pause,
                                                             const std::filesystem::path& run_dir);

}  // namespace shell
