#include "app/core/working_files.hpp"

#include "app/config/product_config.hpp"
#include "app/core/history_check.hpp"
#include "app/core/history_upkeep.hpp"
#include "app/core/startup.hpp"
#include "platform/recorddb/recorddb.hpp"

namespace shell {

namespace fs = std::filesystem;

std::optional<WorkingDatabases> PrepareWorkingDatabases(const stats::WorkerPause&, const fs::path& run_dir,
                                                        config::Game game,
                                                        std::string* error, PrepareStep* failed_step) {
  const auto fail = [&](PrepareStep step, std::string message) -> std::optional<WorkingDatabases> {
    if (failed_step) *failed_step = step;
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  const auto cannot_open = [](std::string_view name, recorddb::OpenError why) {
    return "无法打开数据文件 " + std::string(name) + "：" + std::string(recorddb::DescribeOpenError(why));
  };
  if (failed_step) *failed_step = PrepareStep::kNone;

  const DatabasePaths paths = MakeDatabasePaths(run_dir);
  const fs::path pool = run_dir / "tj.dat";
  const fs::path shown = run_dir / "03.dat";
  const std::string password = config::BuildDatabasePassword();

  // A hand change a killed run left between the two kept histories is
  // settled before either is read. One that cannot be settled now stays
  // for the next start; a hand entry on top of it is still whole.
  SettleInterruptedHandChange(run_dir);

  WorkingDatabases result;
  const fs::path& game_history = paths.GameHistory(game);
  // The working files are made afresh at every start and deleted at its
  // end: none waits for the disk.
  constexpr recorddb::Durability kWorking = recorddb::Durability::kWorkingFile;
  if (!recorddb::CopyDatabaseFile(game_history, paths.working_history, kWorking)) {
    return fail(PrepareStep::kCopyGameHistory,
                "无法把 " + game_history.filename().string() + " 复制为 pl3.dat");
  }

  recorddb::OpenError why = recorddb::OpenError::kNone;
  if (!recorddb::OpenDatabase(paths.all_numbers, password, &why)) {
    return fail(PrepareStep::kOpenAllNumbers, cannot_open("all.dat", why));
  }
  if (!recorddb::CopyRecords(pool, {}, {"开奖号"}, kWorking)) {
    return fail(PrepareStep::kWritePool, "无法写入数据文件 tj.dat");
  }

  if (!recorddb::OpenDatabase(paths.working_history, password, &why)) {
    return fail(PrepareStep::kOpenWorkingHistory, cannot_open("pl3.dat", why));
  }
  // A database of another kind (the numbers of "all.dat", a five-digit
  // history) opens like any other: only its check tells it is no history.
  if (std::string refused = RefusalOfKeptHistory(game_history.filename().string(), *recorddb::CurrentTable());
      !refused.empty()) {
    return fail(PrepareStep::kCheckHistory, std::move(refused));
  }
  if (recorddb::RecordCount() > 0) {
    recorddb::LastRecord();
    result.last_issue_number = recorddb::ReadField("期号");
  }
  if (!recorddb::CopyRecords(shown, {}, {}, kWorking)) {
    return fail(PrepareStep::kWriteShownHistory, "无法写入数据文件 03.dat");
  }

  if (!recorddb::OpenDatabase(shown, password, &why)) {
    return fail(PrepareStep::kOpenShownHistory, cannot_open("03.dat", why));
  }
  return result;
}

std::vector<fs::path> CloseAndDeleteWorkingFiles(const stats::WorkerPause&, const fs::path& run_dir) {
  recorddb::CloseAllDatabases();
  return DeleteWorkingFiles(run_dir);
}

}  // namespace shell
