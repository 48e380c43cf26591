#include "app/core/working_files.hpp"

#include "app/config/product_config.hpp"
#include "app/core/history_check.hpp"
#include "app/core/history_upkeep.hpp"
#include "app/core/startup.hpp"
#include "platform/recorddb/recorddb.hpp"

namespace shell {

namespace fs = std::filesystem;

namespace {

// The working files are made afresh at every start and deleted at its end:
// none waits for the disk.
constexpr recorddb::Durability kWorking = recorddb::Durability::kWorkingFile;

// Records the failed step and its message; the answer is nothing.
class PrepareFailure {
 public:
  PrepareFailure(std::string* error, PrepareStep* failed_step) : error_(error), failed_step_(failed_step) {
    if (failed_step_) *failed_step_ = PrepareStep::kNone;
  }
  std::nullopt_t operator()(PrepareStep step, std::string message) const {
    if (failed_step_) *failed_step_ = step;
    if (error_) *error_ = std::move(message);
    return std::nullopt;
  }
  std::nullopt_t CannotOpen(PrepareStep step, std::string_view name, recorddb::OpenError why) const {
    return (*this)(step, "无法打开数据文件 " + std::string(name) + "：" + std::string(recorddb::DescribeOpenError(why)));
  }

 private:
  std::string* error_;
  PrepareStep* failed_step_;
};

// The kept history copied over "pl3.dat". A failed copy is reported as
// such, so an old "pl3.dat" that start-up could not delete is never taken
// for this run's.
[[nodiscard]] bool CopyGameHistory(const fs::path& game_history, const fs::path& working_history,
                                   const PrepareFailure& fail) {
  if (recorddb::CopyDatabaseFile(game_history, working_history, kWorking)) return true;
  fail(PrepareStep::kCopyGameHistory, "无法把 " + game_history.filename().string() + " 复制为 pl3.dat");
  return false;
}

// "pl3.dat" opened, current and checked as the kept history it was copied
// from; its last issue number in the answer.
std::optional<WorkingDatabases> OpenWorkingHistory(const fs::path& game_history, const fs::path& working_history,
                                                   const PrepareFailure& fail) {
  recorddb::OpenError why = recorddb::OpenError::kNone;
  if (!recorddb::OpenDatabase(working_history, config::BuildDatabasePassword(), &why)) {
    return fail.CannotOpen(PrepareStep::kOpenWorkingHistory, "pl3.dat", why);
  }
  // A database of another kind (the numbers of "all.dat", a five-digit
  // history) opens like any other: only its check tells it is no history.
  if (std::string refused = RefusalOfKeptHistory(game_history.filename().string(), *recorddb::CurrentTable());
      !refused.empty()) {
    return fail(PrepareStep::kCheckHistory, std::move(refused));
  }
  WorkingDatabases result;
  if (recorddb::RecordCount() > 0) {
    recorddb::LastRecord();
    result.last_issue_number = recorddb::ReadField("期号");
  }
  return result;
}

}  // namespace

std::optional<WorkingDatabases> PrepareWorkingDatabases(const stats::WorkerPause&, const fs::path& run_dir,
                                                        config::Game game,
                                                        std::string* error, PrepareStep* failed_step) {
  const PrepareFailure fail(error, failed_step);
  const DatabasePaths paths = MakeDatabasePaths(run_dir);
  const fs::path pool = run_dir / "tj.dat";
  const fs::path shown = run_dir / "03.dat";
  const std::string password = config::BuildDatabasePassword();

  // A hand change a killed run left between the two kept histories is
  // settled before either is read. One that cannot be settled now stays
  // for the next start; a hand entry on top of it is still whole.
  SettleInterruptedHandChange(run_dir);

  const fs::path& game_history = paths.GameHistory(game);
  if (!CopyGameHistory(game_history, paths.working_history, fail)) return std::nullopt;

  recorddb::OpenError why = recorddb::OpenError::kNone;
  if (!recorddb::OpenDatabase(paths.all_numbers, password, &why)) {
    return fail.CannotOpen(PrepareStep::kOpenAllNumbers, "all.dat", why);
  }
  if (!recorddb::CopyRecords(pool, {}, {"开奖号"}, kWorking)) {
    return fail(PrepareStep::kWritePool, "无法写入数据文件 tj.dat");
  }

  std::optional<WorkingDatabases> result = OpenWorkingHistory(game_history, paths.working_history, fail);
  if (!result) return std::nullopt;
  if (!recorddb::CopyRecords(shown, {}, {}, kWorking)) {
    return fail(PrepareStep::kWriteShownHistory, "无法写入数据文件 03.dat");
  }

  if (!recorddb::OpenDatabase(shown, password, &why)) {
    return fail.CannotOpen(PrepareStep::kOpenShownHistory, "03.dat", why);
  }
  return result;
}

std::optional<WorkingDatabases> PrepareWorkingHistory(const stats::WorkerPause&, const fs::path& game_history,
                                                      const fs::path& run_dir, std::string* error,
                                                      PrepareStep* failed_step) {
  const PrepareFailure fail(error, failed_step);
  const fs::path working_history = MakeDatabasePaths(run_dir).working_history;
  if (!CopyGameHistory(game_history, working_history, fail)) return std::nullopt;
  return OpenWorkingHistory(game_history, working_history, fail);
}

std::vector<fs::path> CloseAndDeleteWorkingFiles(const stats::WorkerPause&, const fs::path& run_dir) {
  recorddb::CloseAllDatabases();
  return DeleteWorkingFiles(run_dir);
}

}  // namespace shell
