/*
 * Decides whether a downloaded draw history may take the place of kept ones, and does the
 * exchange. ReadDownloadedHistory decodes the received bytes and passes the table to
 * CheckDownloadedHistory; ReplaceHistoryFile takes a table that has passed and compares it with
 * each kept history through CheckExtends. That comparison runs on maps keyed by issue, whose views
 * point into the tables, so a table must outlive its map. ReplaceHistoryFile settles every
 * comparison before it writes: first the marks file, then the target, with the old marks put back
 * if the target fails.
 */
#include "app/core/downloaded_history.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>

#include "app/config/product_config.hpp"
#include "app/core/history_check.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/database_file.hpp"
#include "platform/recorddb/recorddb.hpp"

namespace shell {

namespace fs = std::filesystem;

namespace {

// A history file's records under the common database password, read
// without the record database's cursor.
std::optional<recorddb::RecordTable> DecodeHistoryFile(const fs::path& file) {
  // An unreadable file and one that does not decode both end as nothing; callers cannot tell them
  // apart.
  const std::optional<std::string> bytes = fileio::ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  recorddb::RecordTable table;
  recorddb::Credentials credentials;
  const std::string password = config::BuildDatabasePassword();
  // The view points into `password`, so that string must stay alive and unchanged through the
  // decode.
  const std::string_view view = password;
  if (recorddb::DecodeDatabase(*bytes, &view, table, credentials) != recorddb::OpenError::kNone) return std::nullopt;
  return table;
}

// The history at `file`, or nothing when it does not open. An open database
// counts as it stands in memory (changes not yet written included), and
// stays as it was.
std::optional<recorddb::RecordTable> ReadHistory(const fs::path& file) {
  // The database's cursor is moved to `file` only for the copy and then set back, so the caller's
  // current database is the same afterwards.
  if (recorddb::IsDatabaseOpen(file)) {
    const fs::path current = recorddb::GetCurrentDatabase();
    recorddb::SetCurrentDatabase(file);
    std::optional<recorddb::RecordTable> table;
    // Copied while `file` is current, so the result no longer depends on the cursor or on the
    // database staying open.
    if (const recorddb::RecordTable* open = recorddb::CurrentTable()) table = *open;
    recorddb::SetCurrentDatabase(current);
    return table;
  }
  return DecodeHistoryFile(file);
}

// The draws of a history by issue, deleted records left out.
struct Draw {
  // Views into the table the draw came from; they dangle once that table is gone or changed.
  std::string_view number, test_number;
};
// The map sorts issues as text, which is their numeric order as long as all have the same width.
// Without an issue field the result is empty, as for a table without draws; a missing number or
// test number field reads as empty text.
std::map<std::string_view, Draw> DrawsByIssue(const recorddb::RecordTable& table) {
  std::map<std::string_view, Draw> draws;
  const std::size_t issue = table.FieldIndex("期号");
  const std::size_t number = table.FieldIndex("开奖号");
  const std::size_t test = table.FieldIndex("试机号");
  if (issue == std::string_view::npos) return draws;
  for (std::size_t r = 0; r < table.record_count(); ++r) {
    if (table.IsDeleted(r)) continue;
    const auto field = [&](std::size_t f) { return f == std::string_view::npos ? "" : table.Field(r, f); };
    // If an issue occurs twice, the later record wins and the issue counts once.
    draws[table.Field(r, issue)] = {field(number), field(test)};
  }
  return draws;
}

}  // namespace

// Reads the file on disk, so changes an open database has not yet written are not counted, unlike
// in ReadHistory.
std::optional<std::size_t> DrawsInHistoryFile(const fs::path& file) {
  const std::optional<recorddb::RecordTable> table = DecodeHistoryFile(file);
  if (!table) return std::nullopt;
  return table->record_count();
}

// Cheap checks come first: newest issue, then size, then draw by draw. With kept issues 2024001 to
// 2024003, a reply ending at 2024002 is kOlder with issue 2024003, and one holding just 2024001
// and 2024004 is kShorter.
Extension CheckExtends(const recorddb::RecordTable& reply, const recorddb::RecordTable& kept,
                       std::span<const HandDraw> hand) {
  Extension out;
  const std::map<std::string_view, Draw> theirs = DrawsByIssue(reply);
  const std::map<std::string_view, Draw> ours = DrawsByIssue(kept);
  // With no kept draws there is nothing to contradict, so even an empty reply passes.
  if (ours.empty()) return out;
  if (theirs.empty() || theirs.rbegin()->first < ours.rbegin()->first) {
    out.refusal = Refusal::kOlder;
    out.issue = std::string(ours.rbegin()->first);
    return out;
  }
  if (theirs.size() < ours.size()) {
    out.refusal = Refusal::kShorter;
    return out;
  }
  // Equal size and a newer end do not prove containment: kept 2024001, 2024003 against a reply of
  // 2024001, 2024004 gets this far and fails at 2024003.
  for (const auto& entry : ours) {
    const std::string_view issue = entry.first;
    const Draw& draw = entry.second;
    const auto it = theirs.find(issue);
    if (it != theirs.end() && it->second.number == draw.number && it->second.test_number == draw.test_number) continue;
    // The mark must equal the kept draw in both numbers; a mark for the same issue with other
    // numbers does not permit a replacement.
    const auto mark = std::find_if(hand.begin(), hand.end(), [&](const HandDraw& h) {
      return h.issue == issue && h.number == draw.number && h.test_number == draw.test_number;
    });
    // A mark excuses a different draw, never an absent one: a hand-entered issue the reply lacks
    // still refuses it.
    if (it == theirs.end() || mark == hand.end()) {
      out.refusal = Refusal::kDisagrees;
      out.issue = std::string(issue);
      // Replacements gathered for earlier issues are dropped, so a refusal carries none.
      out.replaced.clear();
      return out;
    }
    out.replaced.push_back({*mark, std::string(it->second.number), std::string(it->second.test_number)});
  }
  return out;
}

// The result is the fault, so an empty optional means the history is sound.
std::optional<std::string> CheckDownloadedHistory(const recorddb::RecordTable& history, int number_digits) {
  // Beyond the rules of every history, a received file is exactly the
  // stored layout and carries no deleted record: it replaces a file whole.
  const std::vector<std::string>& fields = history.field_names();
  // The count is compared first, which keeps the index into kHistoryFieldNames in range below.
  if (fields.size() != std::size(kHistoryFieldNames)) return "字段不符";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] != kHistoryFieldNames[i]) return "字段不符";
  }
  for (std::size_t r = 0; r < history.record_count(); ++r) {
    // Records are numbered from 1 in the message: r = 0 gives "第1条记录已删除".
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

// The pause is not read here; a caller just has to have one. The reply's count and newest issue
// are filled in first, so a refusal reports them too.
ReplaceOutcome ReplaceHistoryFile(const stats::WorkerPause&, const HistoryReplacement& replacement,
                                  const recorddb::RecordTable& history) {
  ReplaceOutcome out;
  out.reply_draws = history.record_count();
  const std::map<std::string_view, Draw> theirs = DrawsByIssue(history);
  if (!theirs.empty()) out.reply_newest = std::string(theirs.rbegin()->first);
  const fs::path run_dir = replacement.target.parent_path();
  const std::string game = replacement.game_history.filename().string();
  const std::vector<HandDraw> marks = ReadHandDraws(run_dir);
  std::vector<HandDraw> own;
  std::copy_if(marks.begin(), marks.end(), std::back_inserter(own),
               [&](const HandDraw& m) { return m.history == game; });

  // A kept file that does not open sets no condition; the first one that refuses ends the call
  // with nothing written.
  for (const fs::path& file : replacement.kept) {
    std::optional<recorddb::RecordTable> kept = ReadHistory(file);
    if (!kept) continue;
    Extension extension = CheckExtends(history, *kept, own);
    if (extension.refusal != Refusal::kNone) {
      out.refusal = extension.refusal;
      out.issue = std::move(extension.issue);
      out.kept_draws = DrawsByIssue(*kept).size();
      out.file = file.filename().string();
      return out;
    }
    for (ReplacedHandDraw& r : extension.replaced) {
      // Two kept histories can hold the same hand-entered draw; it is reported once.
      const bool named = std::any_of(out.replaced.begin(), out.replaced.end(),
                                     [&](const ReplacedHandDraw& o) { return o.hand == r.hand; });
      if (!named) out.replaced.push_back(std::move(r));
    }
  }

  // A mark stays only for a draw the download replaced: the kept history
  // still holds it until the download reaches it (and once it does, the
  // mark speaks for no draw and goes with the next download).
  std::vector<HandDraw> left;
  // If the mark is 333 with test number 303 and the reply agrees, the mark goes; if the reply has
  // 334, it stays. Marks of other histories pass through untouched.
  for (const HandDraw& m : marks) {
    const bool replaced = std::any_of(out.replaced.begin(), out.replaced.end(), [&](const ReplacedHandDraw& r) {
      return r.hand == m && (r.number != m.number || r.test_number != m.test_number);
    });
    if (m.history != game || replaced) left.push_back(m);
  }
  std::erase_if(out.replaced, [](const ReplacedHandDraw& r) {
    return r.number == r.hand.number && r.test_number == r.hand.test_number;
  });

  // Encoded before the database is closed or a file touched; from here on `out.file` names the
  // target unless the marks fail.
  const std::string bytes =
      recorddb::EncodeDatabase(history, recorddb::MakeCredentials(config::BuildDatabasePassword()));
  const fs::path& target = replacement.target;
  out.file = target.filename().string();
  if (replacement.before_write && !replacement.before_write()) {
    out.refusal = Refusal::kUnwritable;
    return out;
  }
  if (recorddb::IsDatabaseOpen(target) && !recorddb::CloseDatabase(target)) {
    out.refusal = Refusal::kUnwritable;
    return out;
  }
  // The marks first: the fewer marks are right for the history before the
  // replacement as well as after it, so a stop in between loses nothing.
  const std::optional<std::string> old_marks = fileio::ReadWholeFile(run_dir / std::string(kHandDrawsName));
  if (left != marks && !WriteHandDraws(run_dir, left)) {
    out.refusal = Refusal::kUnwritable;
    out.file = std::string(kHandDrawsName);
    return out;
  }
  std::error_code error;
  if (!fileio::WriteFileAtomically(target, bytes, error)) {
    // The old bytes go back because the target still holds the history they belong to.
    if (left != marks && old_marks) fileio::WriteFileAtomically(run_dir / std::string(kHandDrawsName), *old_marks);
    out.refusal = Refusal::kUnwritable;
    return out;
  }
  return out;
}

}  // namespace shell
