#include "app/core/downloaded_history.hpp"

#include <array>

#include "app/config/product_config.hpp"
#include "app/core/history_check.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/database_file.hpp"
#include "platform/recorddb/recorddb.hpp"

namespace shell {

namespace fs = std::filesystem;

namespace {


// Draws of the history at `file`, or nothing when it does not open. An
// open database counts as it stands in memory (changes not yet written
// included), and stays as it was.
std::optional<std::size_t> DrawsOf(const fs::path& file) {
  if (recorddb::IsDatabaseOpen(file)) {
    const fs::path current = recorddb::GetCurrentDatabase();
    recorddb::SetCurrentDatabase(file);
    const int records = recorddb::RecordCount();
    recorddb::SetCurrentDatabase(current);
    return static_cast<std::size_t>(records);
  }
  return DrawsInHistoryFile(file);
}

}  // namespace

std::optional<std::size_t> DrawsInHistoryFile(const fs::path& file) {
  const std::optional<std::string> bytes = fileio::ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  recorddb::RecordTable table;
  recorddb::Credentials credentials;
  const std::string password = config::BuildDatabasePassword();
  const std::string_view view = password;
  if (recorddb::DecodeDatabase(*bytes, &view, table, credentials) != recorddb::OpenError::kNone) return std::nullopt;
  return table.record_count();
}

std::optional<std::string> CheckDownloadedHistory(const recorddb::RecordTable& history, int number_digits) {
  // Beyond the rules of every history, a received file is exactly the
  // stored layout and carries no deleted record: it replaces a file whole.
  const std::vector<std::string>& fields = history.field_names();
  if (fields.size() != std::size(kHistoryFieldNames)) return "字段不符";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] != kHistoryFieldNames[i]) return "字段不符";
  }
  for (std::size_t r = 0; r < history.record_count(); ++r) {
    if (history.IsDeleted(r)) return "第" + std::to_string(r + 1) + "条记录已删除";
  }
  HistoryCheck check = CheckHistory(history, number_digits);
  if (!check.ok()) return std::move(check.reason);
  return std::nullopt;
}

std::optional<recorddb::RecordTable> ReadDownloadedHistory(std::string_view file_bytes,
                                                           std::string_view transport_password, int number_digits,
                                                           std::string* why) {
  recorddb::RecordTable table;
  recorddb::Credentials credentials;
  const recorddb::OpenError error = recorddb::DecodeDatabase(file_bytes, &transport_password, table, credentials);
  if (error != recorddb::OpenError::kNone) {
    if (why) *why = std::string(recorddb::DescribeOpenError(error));
    return std::nullopt;
  }
  if (std::optional<std::string> fault = CheckDownloadedHistory(table, number_digits)) {
    if (why) *why = std::move(*fault);
    return std::nullopt;
  }
  return table;
}

bool ReplaceHistoryFile(const stats::WorkerPause&, const fs::path& target, const recorddb::RecordTable& history,
                        std::span<const fs::path> floors, std::string* why) {
  for (const fs::path& floor : floors) {
    const std::optional<std::size_t> kept = DrawsOf(floor);
    if (kept && history.record_count() < *kept) {
      if (why) *why = "下载的数据比 " + floor.filename().string() + " 少";
      return false;
    }
  }
  const std::string bytes =
      recorddb::EncodeDatabase(history, recorddb::MakeCredentials(config::BuildDatabasePassword()));
  if (recorddb::IsDatabaseOpen(target) && !recorddb::CloseDatabase(target)) {
    if (why) *why = "无法关闭 " + target.filename().string();
    return false;
  }
  std::error_code error;
  if (!fileio::WriteFileAtomically(target, bytes, error)) {
    if (why) *why = "无法写入 " + target.filename().string();
    return false;
  }
  return true;
}

}  // namespace shell
