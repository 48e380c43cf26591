#include "app/core/downloaded_history.hpp"

#include <array>

#include "app/config/product_config.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/database_file.hpp"
#include "platform/recorddb/recorddb.hpp"

namespace shell {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 5> kHistoryFields = {"试机号", "期号", "开奖号", "机", "球"};

bool AllDigits(std::string_view s) {
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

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
  const std::vector<std::string>& fields = history.field_names();
  if (fields.size() != kHistoryFields.size()) return "字段不符";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] != kHistoryFields[i]) return "字段不符";
  }
  const auto digits = static_cast<std::size_t>(number_digits);
  std::string_view previous;
  for (std::size_t r = 0; r < history.record_count(); ++r) {
    const std::string line = "第" + std::to_string(r + 1) + "条记录";
    if (history.IsDeleted(r)) return line + "已删除";
    const std::string_view test = history.Field(r, 0);
    const std::string_view issue = history.Field(r, 1);
    const std::string_view number = history.Field(r, 2);
    if (issue.size() != 7 || !AllDigits(issue)) return line + "期号不是七位数字";
    if (!previous.empty() && issue <= previous) return line + "期号没有递增";
    if (number.size() != digits || !AllDigits(number)) return line + "开奖号位数不对";
    if (!test.empty() && (test.size() != digits || !AllDigits(test))) return line + "试机号位数不对";
    previous = issue;
  }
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
