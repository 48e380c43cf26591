/*
 * Adds and takes off draws by hand, keeps or restores the working history, and rebuilds the files
 * the tables read. Draws go from a kept history ("3d.dat", "p3.dat", "pl5.dat") into the working
 * "pl3.dat", and from there into the shown "03.dat", which WriteShown leaves open and current. The
 * functions share recorddb's open databases and its one current database, so the order of opening,
 * selecting and closing matters. A pick-five change touches "pl5.dat" before "p3.dat" is kept; the
 * undo record lets SettleInterruptedHandChange put "pl5.dat" back if that never happens.
 */
#include "app/core/history_upkeep.hpp"

#include <algorithm>
#include <optional>

#include "app/config/product_config.hpp"
#include "app/core/hand_draws.hpp"
#include "app/core/history_check.hpp"
#include "app/core/startup.hpp"
#include "platform/crypto/digest.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"

namespace shell {

namespace fs = std::filesystem;

namespace {

// For files copied together from others: the pool, the shown history, the stage and the working
// history. The kept histories are not written with it.
constexpr recorddb::Durability kWorking = recorddb::Durability::kWorkingFile;

// A seven-digit issue with a sequence from 001.
bool IsIssue(std::string_view issue) { return IsDigits(issue, 7) && issue.substr(4) != "000"; }

// The current record as a draw record.
DrawRecord CurrentDraw() {
  // Read by field name, so the order in which the current database stores its fields does not
  // matter here.
  return {std::string(recorddb::ReadField("试机号")), std::string(recorddb::ReadField("期号")),
          std::string(recorddb::ReadField("开奖号")), std::string(recorddb::ReadField("机")),
          std::string(recorddb::ReadField("球"))};
}

// The values stand in the order of kHistoryFieldNames and go into whichever database is current,
// so the caller selects the right one first.
bool Add(const DrawRecord& r) { return recorddb::AddRecord({r.test_number, r.issue, r.number, r.machine, r.ball}); }

// "tj.dat" and "03.dat" are made anew by a rebuild, "tmp.dat" holds the chosen draws halfway
// through one, and the undo record stays until a change is kept or settled.
struct Files {
  explicit Files(const fs::path& run)
      : paths(MakeDatabasePaths(run)),
        pool(run / "tj.dat"),
        shown(run / "03.dat"),
        stage(run / "tmp.dat"),
        undo(run / std::string(kPickFiveUndoName)) {}
  DatabasePaths paths;
  fs::path pool, shown, stage, undo;
};

// --- The pick-five undo record ---
// "pl5.undo 1", the SHA-256 of the "p3.dat" it goes with and the SHA-256
// of the "pl5.dat" it holds (lower-case hexadecimal), one line each, then
// that "pl5.dat" byte for byte.
constexpr std::string_view kUndoHeader = "pl5.undo 1\n";
// A SHA-256 digest is 32 bytes, so 64 hexadecimal digits, and the line feed makes 65.
constexpr std::size_t kDigestLine = 65;

std::string Digest(std::string_view bytes) { return crypto::ToHex(crypto::Sha256(bytes)); }

// Holds the whole earlier "pl5.dat" rather than the changed draw, so putting it back is the same
// for an added, replaced or removed draw.
struct UndoRecord {
  std::string kept_digest;  // of "p3.dat"
  std::string pick_five;    // "pl5.dat" as it was
};

// Nothing when the record is missing, does not read or is not whole.
std::optional<UndoRecord> ReadUndoRecord(const fs::path& file) {
  const std::optional<std::string> bytes = fileio::ReadWholeFile(file);
  // 11 bytes of header and two lines of 65 make 141. A shorter file is refused first, since the
  // cuts below rely on that length.
  const std::size_t body = kUndoHeader.size() + 2 * kDigestLine;
  if (!bytes || bytes->size() < body || !bytes->starts_with(kUndoHeader)) return std::nullopt;
  const std::string_view text(*bytes);
  const std::string_view kept = text.substr(kUndoHeader.size(), kDigestLine);
  const std::string_view five = text.substr(kUndoHeader.size() + kDigestLine, kDigestLine);
  // The second digest covers everything behind the two lines, so a record cut short or changed in
  // its body is refused.
  if (kept.back() != '\n' || five.back() != '\n' || five.substr(0, kDigestLine - 1) != Digest(text.substr(body))) {
    return std::nullopt;
  }
  return UndoRecord{std::string(kept.substr(0, kDigestLine - 1)), bytes->substr(body)};
}

// Must succeed before "pl5.dat" is changed. The file is read as bytes from disk, so changes still
// held by an open database are flushed first.
bool RecordUndo(const Files& f) {
  if (recorddb::IsDatabaseOpen(f.paths.pick_five) && !recorddb::FlushDatabase(f.paths.pick_five)) return false;
  const std::optional<std::string> kept = fileio::ReadWholeFile(f.paths.history_p3);
  if (!kept) return false;
  const std::string kept_digest = Digest(*kept);
  // A record made for this same "p3.dat" stays. When two draws are entered before either is kept,
  // the second call finds "pl5.dat" already changed; a new record would hold the first draw and
  // lose the state to go back to.
  if (const std::optional<UndoRecord> old = ReadUndoRecord(f.undo); old && old->kept_digest == kept_digest) {
    return true;
  }
  const std::optional<std::string> five = fileio::ReadWholeFile(f.paths.pick_five);
  if (!five) return false;
  return fileio::WriteFileAtomically(f.undo,
                                     std::string(kUndoHeader) + kept_digest + "\n" + Digest(*five) + "\n" + *five);
}

RebuildResult Fail(RebuildStep step, std::string error) {
  RebuildResult r;
  r.failed_step = step;
  r.error = std::move(error);
  return r;
}

// "tj.dat" anew: field "开奖号" of every number.
bool WritePool(const Files& f, const std::string& password) {
  // This opens the database of all numbers, so callers open or select their own database
  // afterwards.
  return recorddb::OpenDatabase(f.paths.all_numbers, password) &&
         recorddb::CopyRecords(f.pool, {}, {"开奖号"}, kWorking);
}

// "03.dat" anew from the open working history, then open and current.
RebuildResult WriteShown(const Files& f, const std::string& password) {
  // The working history must be open already; this only makes it current, as the reading and
  // copying below use the current database.
  if (!recorddb::SetCurrentDatabase(f.paths.working_history)) {
    return Fail(RebuildStep::kOpenWorkingHistory, "无法打开数据文件 pl3.dat");
  }
  RebuildResult r;
  // An empty working history is no failure: last_issue stays empty and the copy is still made.
  if (recorddb::RecordCount() > 0) {
    recorddb::LastRecord();
    r.last_issue = std::string(recorddb::ReadField("期号"));
  }
  if (!recorddb::CopyRecords(f.shown, {}, {}, kWorking) || !recorddb::OpenDatabase(f.shown, password)) {
    return Fail(RebuildStep::kWriteShownHistory, "无法写入数据文件 03.dat");
  }
  r.ok = true;
  // Opening "03.dat" made it current, so this counts the shown records and not the working ones.
  r.shown_records = recorddb::RecordCount();
  return r;
}

// Why the kept history `file` is not taken (its check, naming it), or
// nothing; it is closed again either way.
std::string RefusedKeptHistory(const fs::path& file, const std::string& password) {
  if (!recorddb::OpenDatabase(file, password)) return "无法打开数据文件 " + file.filename().string();
  // The file name decides the number length to check. The text is made before the close, because
  // the check reads the open table.
  std::string refused = RefusalOfKeptHistory(file.filename().string(), *recorddb::CurrentTable());
  recorddb::CloseDatabase(file);
  return refused;
}

// Opens the shown history again as the tables expect, after a rebuild that
// changed nothing.
void ReopenShown(const Files& f, const std::string& password) {
  if (fs::exists(f.shown)) recorddb::OpenDatabase(f.shown, password);
}

}  // namespace

// --- Rules ------------------------------------------------------------------------

int DeletionFloor(config::Game game) { return game == config::Game::kThreeD ? 3900 : 2900; }

// Returns the notice for the user, or an empty text when the draw may be added. AddDrawByHand
// calls it before it writes anything.
std::string CheckHandEntry(const EntryConfig& config, const HandEntry& entry, std::string_view last_issue,
                           std::string_view new_issue) {
  if (config.pick_five) {
    if (!IsDigits(entry.number, 5)) return "   您需要输入排列5的号码才可以正常输入。";
  } else if (!IsDigits(entry.number, 3)) {
    return "   开奖号须为3位数字，请重新输入。  ";
  }
  // Only this game stores a test number from hand entry; for the others the field is not looked
  // at.
  if (config.game == config::Game::kThreeD && !entry.test_number.empty() && !IsDigits(entry.test_number, 3)) {
    return "   试机号须为3位数字或不填，请重新输入。  ";
  }
  // Seven digits on both sides make the comparison of texts one of numbers: "2025001" follows
  // "2024365". A last issue that is itself malformed can't be followed, while an empty history
  // takes any valid issue.
  const bool follows = last_issue.empty() || (IsIssue(last_issue) && new_issue > last_issue);
  if (!IsIssue(new_issue) || !follows) {
    return "   新期号 " + std::string(new_issue) + " 不能接在最后一期 " + std::string(last_issue) +
           " 之后，请检查电脑日期和数据。  ";
  }
  return {};
}

// Once the choice is narrowed, both fields must be "1" or "2" and chosen, so a draw without a
// machine or ball is left out. With everything chosen it is taken.
bool MachineBallChoice::Takes(std::string_view machine, std::string_view ball) const {
  if (All()) return true;
  const bool machine_taken = (machine == "1" && machine_1) || (machine == "2" && machine_2);
  const bool ball_taken = (ball == "1" && ball_1) || (ball == "2" && ball_2);
  return machine_taken && ball_taken;
}

// A pair with neither box ticked means no restriction. Ball 2 alone gives machines 1 and 2 with
// ball 2; nothing ticked gives all four.
MachineBallChoice ChooseMachinesAndBalls(const HistoryOptions3d& o) {
  MachineBallChoice c{o.machine_1, o.machine_2, o.ball_1, o.ball_2};
  if (!o.machine_1 && !o.machine_2) c.machine_1 = c.machine_2 = true;
  if (!o.ball_1 && !o.ball_2) c.ball_1 = c.ball_2 = true;
  return c;
}

// A test number becomes a draw of its own before the real one: issue 2024301 with test number 456
// and number 123 gives 456, then 123, both under 2024301. Issues then repeat, which CheckHistory
// would refuse, so the result goes only into the working history.
std::vector<DrawRecord> MergeTestNumbers(const std::vector<DrawRecord>& history) {
  std::vector<DrawRecord> merged;
  merged.reserve(history.size() * 2);
  for (const DrawRecord& r : history) {
    if (!r.test_number.empty()) merged.push_back({" ", r.issue, r.test_number, " ", " "});
    merged.push_back({" ", r.issue, r.number, " ", " "});
  }
  return merged;
}

std::string DerivePickThree(std::string_view five, PickThreeSource source) {
  // Positions in the five digits, counted from 0, one row for each source from kMiddle on in the
  // order of the enumerators. With kMiddle, "12345" gives "234".
  static constexpr int kDigits[][3] = {{1, 2, 3}, {2, 3, 4}, {0, 1, 3}, {0, 1, 4}, {1, 2, 4}};
  // These two sources have no row in the table and must leave before the subtraction below.
  if (source == PickThreeSource::kNone || source == PickThreeSource::kKept) return std::string(five);
  if (five.size() < 5) return {};
  const int* d = kDigits[static_cast<int>(source) - static_cast<int>(PickThreeSource::kMiddle)];
  return {five[d[0]], five[d[1]], five[d[2]]};
}

// --- The files ---------------------------------------------------------------------

DrawRecord ReadLastDraw(const fs::path& file) {
  // A file found open stays open but becomes the current database; one opened here is closed
  // again. Either way the caller selects its own database afterwards. A file that does not open
  // and one without draws both give an empty record.
  const bool was_open = recorddb::IsDatabaseOpen(file);
  if (was_open ? !recorddb::SetCurrentDatabase(file) : !recorddb::OpenDatabase(file, config::BuildDatabasePassword())) {
    return {};
  }
  DrawRecord last;
  if (recorddb::RecordCount() > 0) {
    recorddb::LastRecord();
    last = CurrentDraw();
  }
  if (!was_open) recorddb::CloseDatabase(file);
  return last;
}

// Changes "pl3.dat" and, for pick five, "pl5.dat"; the kept "3d.dat" and "p3.dat" wait for
// KeepWorkingHistory. The steps run from check to mark, undo record, "pl5.dat" and last the
// working history, and a failure ends them with a notice and `added` still false.
HandEntryResult AddDrawByHand(const stats::WorkerPause&, const fs::path& run_dir, const EntryConfig& config,
                              const HandEntry& entry, int current_year) {
  const Files f(run_dir);
  const std::string password = config::BuildDatabasePassword();
  HandEntryResult result;
  if (!recorddb::OpenDatabase(f.paths.working_history, password)) {
    result.notice = "   无法打开数据文件 pl3.dat，没有添加。  ";
    return result;
  }
  std::string last_issue;
  if (recorddb::RecordCount() > 0) {
    recorddb::LastRecord();
    last_issue = std::string(recorddb::ReadField("期号"));
  }
  result.issue = stats::NextIssueNumber(last_issue, current_year);
  result.notice = CheckHandEntry(config, entry, last_issue, result.issue);
  if (!result.notice.empty()) return result;

  // The mark first: one whose draw never got written speaks for nothing
  // (a mark counts only for a kept draw of its issue and number).
  const bool game_3d = config.game == config::Game::kThreeD;
  // The mark holds the number as its history will hold it: pick-five entry "12345" is marked as
  // "123" for the three-digit history and as "12345" for "pl5.dat".
  bool marked = MarkHandDraw(run_dir, {f.paths.GameHistory(config.game).filename().string(), result.issue,
                                       config.pick_five ? entry.number.substr(0, 3) : entry.number,
                                       game_3d ? entry.test_number : ""});
  if (config.pick_five) {
    marked = marked && MarkHandDraw(run_dir, {f.paths.pick_five.filename().string(), result.issue, entry.number, ""});
  }
  if (!marked) {
    result.notice = "   无法写入 " + std::string(kHandDrawsName) + "，没有添加。  ";
    return result;
  }

  if (game_3d) {
    result.added = Add({entry.test_number, result.issue, entry.number, entry.machine, entry.ball});
  } else if (!config.pick_five) {
    result.added = Add({"", result.issue, entry.number, "", ""});
  } else {
    // A "排列5" history already holding this issue (one the start could not
    // settle, or left by a program without the undo record) has it
    // replaced by this entry rather than added twice.
    const DrawRecord five_last = ReadLastDraw(f.paths.pick_five);
    // Only a later issue is refused. An equal one passes and is replaced below.
    if (!five_last.issue.empty() && five_last.issue > result.issue) {
      result.notice = "   排列5数据已有第 " + five_last.issue + " 期，新期号 " + result.issue + " 不能接在其后。  ";
      return result;
    }
    if (!RecordUndo(f)) {
      result.notice = "   无法写入数据文件 " + f.undo.filename().string() + "，没有添加。  ";
      return result;
    }
    if (!recorddb::OpenDatabase(f.paths.pick_five, password)) {
      result.notice = "   无法打开数据文件 pl5.dat，没有添加。  ";
      return result;
    }
    // The last record is taken out before the new one goes in, so the issue stands once and the
    // record count does not grow.
    if (five_last.issue == result.issue) {
      recorddb::LastRecord();
      recorddb::DeleteRecord();
      recorddb::PurgeRecords();
    }
    const bool five_added = Add({"", result.issue, entry.number, "", ""});
    // Closing writes the file, so its result counts as much as that of the adding. "pl5.dat" is
    // finished before the working history gets its draw.
    if (!five_added || !recorddb::CloseDatabase(f.paths.pick_five)) {
      recorddb::CloseAllDatabases();  // drops nothing kept: the unwritten change goes with it
      result.notice = "   无法写入数据文件 pl5.dat，没有添加。  ";
      return result;
    }
    // Add writes to the current database, which until now was "pl5.dat".
    recorddb::SetCurrentDatabase(f.paths.working_history);
    result.added = Add({"", result.issue, entry.number.substr(0, 3), "", ""});
  }
  if (!result.added) result.notice = "   无法添加这一期，请检查输入。  ";
  return result;
}

TakeOffResult TakeLastDrawOff(const stats::WorkerPause&, const fs::path& run_dir, const EntryConfig& config) {
  const Files f(run_dir);
  const std::string password = config::BuildDatabasePassword();
  TakeOffResult result;
  if (!recorddb::OpenDatabase(f.paths.working_history, password)) return result;
  // A history at the floor is left alone: with a floor of 2900, 2901 records lose one and 2900
  // lose none. `taken` then stays false.
  if (recorddb::RecordCount() <= DeletionFloor(config.game)) return result;
  if (config.pick_five) {
    if (!RecordUndo(f)) return result;
    // Recording the undo may have worked on "pl5.dat", so the working history is selected again
    // before its last draw goes.
    recorddb::SetCurrentDatabase(f.paths.working_history);
  }
  // Works on the current database. The last LastRecord puts the cursor on the draw that is now
  // last, which CurrentDraw reads next.
  const auto take_last = [] {
    recorddb::LastRecord();
    recorddb::DeleteRecord();
    recorddb::PurgeRecords();
    recorddb::LastRecord();
  };
  take_last();
  result.taken = true;
  result.shown = CurrentDraw();
  // For pick five the draw to show comes from "pl5.dat", with all five digits, instead of the
  // three of the working history.
  if (config.pick_five && recorddb::OpenDatabase(f.paths.pick_five, password)) {
    if (recorddb::RecordCount() > 0) take_last();
    result.shown = CurrentDraw();
    recorddb::CloseDatabase(f.paths.pick_five);
    recorddb::SetCurrentDatabase(f.paths.working_history);
  }
  return result;
}

bool KeepWorkingHistory(const stats::WorkerPause&, const fs::path& run_dir, config::Game game) {
  const Files f(run_dir);
  // This copy completes a pick-five change: "p3.dat" no longer has the digest in the undo record,
  // so a later settling leaves "pl5.dat" as it is. If the copy fails, the record stays.
  if (!recorddb::CopyDatabaseFile(f.paths.working_history, f.paths.GameHistory(game))) return false;
  // The new "p3.dat" already tells the record is stale: its going is tidiness.
  std::error_code ignored;
  if (game == config::Game::kPickThree) fs::remove(f.undo, ignored);
  return true;
}

// Drops the changes not yet kept by copying the kept history over the working one. "pl5.dat" is
// not touched here.
bool RestoreWorkingHistory(const stats::WorkerPause&, const fs::path& run_dir, config::Game game) {
  const Files f(run_dir);
  return recorddb::CopyDatabaseFile(f.paths.GameHistory(game), f.paths.working_history) &&
         recorddb::OpenDatabase(f.paths.working_history, config::BuildDatabasePassword());
}

RebuildResult RebuildAfterUpdate(const stats::WorkerPause& pause, const fs::path& run_dir, config::Game game,
                                 bool keep) {
  const Files f(run_dir);
  const std::string password = config::BuildDatabasePassword();
  // The working history's changes are written before everything is closed.
  if (recorddb::IsDatabaseOpen(f.paths.working_history) && !recorddb::FlushDatabase(f.paths.working_history)) {
    return Fail(RebuildStep::kWriteWorkingHistory, "无法写入数据文件 pl3.dat");
  }
  // Everything is closed before the derived files are removed and written anew; the working
  // history is opened again further down.
  recorddb::CloseAllDatabases();
  std::error_code ignored;
  fs::remove(f.shown, ignored);
  fs::remove(f.pool, ignored);
  if (!WritePool(f, password)) return Fail(RebuildStep::kWritePool, "无法写入数据文件 tj.dat");
  if (!recorddb::OpenDatabase(f.paths.working_history, password)) {
    return Fail(RebuildStep::kOpenWorkingHistory, "无法打开数据文件 pl3.dat");
  }
  if (keep && !KeepWorkingHistory(pause, run_dir, game)) {
    // A failed keep still builds the shown history, so the new data can be used in this run. The
    // result carries its record count and last issue, but reports kKeepHistory as the failed step.
    RebuildResult r = WriteShown(f, password);
    r.ok = false;
    r.failed_step = RebuildStep::kKeepHistory;
    r.error = "无法把更新后的数据保存到 " + f.paths.GameHistory(game).filename().string() + "，数据只在本次运行中有效";
    return r;
  }
  return WriteShown(f, password);
}

RebuildResult RebuildWithHistoryOptions(const stats::WorkerPause&, const fs::path& run_dir,
                                        const HistoryOptions3d& options, bool* reshaped) {
  const Files f(run_dir);
  const std::string password = config::BuildDatabasePassword();
  const MachineBallChoice choice = ChooseMachinesAndBalls(options);
  // Positions 4 and 5 are machine and ball in the stored order. The fields are read at each call,
  // so the same condition serves for counting and for copying.
  const auto chosen = [&] { return choice.Takes(recorddb::ReadField(4), recorddb::ReadField(5)); };
  recorddb::CloseAllDatabases();
  // The choice is tried first: one that takes no draw changes nothing.
  if (!recorddb::OpenDatabase(f.paths.history_3d, password)) {
    ReopenShown(f, password);
    return Fail(RebuildStep::kReadSource, "无法打开数据文件 3d.dat");
  }
  if (std::string refused = RefusalOfKeptHistory(f.paths.history_3d.filename().string(), *recorddb::CurrentTable());
      !refused.empty()) {
    recorddb::CloseAllDatabases();
    ReopenShown(f, password);
    return Fail(RebuildStep::kReadSource, std::move(refused));
  }
  // Counted before any file is written, so an empty choice can go back to the earlier "03.dat".
  if (recorddb::CountWhere(chosen) == 0) {
    recorddb::CloseAllDatabases();
    ReopenShown(f, password);
    return Fail(RebuildStep::kNothingChosen, "   所选的机和球没有开奖记录，数据没有改变。  ");
  }
  // The chosen draws go to "tmp.dat" first, with the fields in the order the later steps count on.
  // The working history is then made from that copy, and "3d.dat" can be closed.
  if (!recorddb::CopyRecords(f.stage, choice.All() ? recorddb::Condition{} : recorddb::Condition(chosen),
                             {"试机号", "期号", "开奖号", "机", "球"}, kWorking)) {
    return Fail(RebuildStep::kWriteWorkingHistory, "无法写入数据文件 tmp.dat");
  }
  recorddb::CloseDatabase(f.paths.history_3d);
  if (!WritePool(f, password)) return Fail(RebuildStep::kWritePool, "无法写入数据文件 tj.dat");
  // WritePool opened another database, so the stage is opened only now, to be the one the copying
  // below reads.
  if (!recorddb::OpenDatabase(f.stage, password)) return Fail(RebuildStep::kReadSource, "无法打开数据文件 tmp.dat");

  bool written = false;
  if (options.merge_test_numbers) {
    std::vector<DrawRecord> source;
    source.reserve(static_cast<std::size_t>(recorddb::RecordCount()));
    // All draws are read into memory first, because opening the working history makes another
    // database current and ends the walk through the stage.
    for (recorddb::FirstRecord(); !recorddb::AfterLast(); recorddb::Skip()) source.push_back(CurrentDraw());
    written =
        recorddb::CopyStructure(f.paths.working_history) && recorddb::OpenDatabase(f.paths.working_history, password);
    // After the first failure `written` stays false, and the remaining draws are not added.
    for (const DrawRecord& r : MergeTestNumbers(source)) written = written && Add(r);
    written = written && recorddb::FlushDatabase(f.paths.working_history);
  } else if (options.test_numbers_only) {
    // Number and test number change places: the third field, where the number is otherwise stored,
    // is now the test number.
    written = recorddb::CopyRecords(f.paths.working_history, {}, {"开奖号", "期号", "试机号", "机", "球"}, kWorking);
  } else {
    written = recorddb::CopyRecords(f.paths.working_history, {}, {}, kWorking);
  }
  recorddb::CloseDatabase(f.stage);
  if (!written || !recorddb::OpenDatabase(f.paths.working_history, password)) {
    return Fail(RebuildStep::kWriteWorkingHistory, "无法写入数据文件 pl3.dat");
  }
  // Set only once the working history is written, and only if the caller passed a pointer. True
  // when draws were merged, swapped or left out, so that "pl3.dat" is not a plain copy of the kept
  // draws.
  if (reshaped) *reshaped = options.merge_test_numbers || options.test_numbers_only || !choice.All();
  return WriteShown(f, password);
}

// Three ways lead to WriteShown: kKept copies "p3.dat" over the working history, kNone leaves the
// working history and `reshaped` as they are, and the other sources derive three digits from each
// pick-five draw.
RebuildResult RebuildWithPickThreeSource(const stats::WorkerPause&, const fs::path& run_dir, PickThreeSource source,
                                         bool* reshaped) {
  const Files f(run_dir);
  const std::string password = config::BuildDatabasePassword();
  recorddb::CloseAllDatabases();
  if (!WritePool(f, password)) return Fail(RebuildStep::kWritePool, "无法写入数据文件 tj.dat");
  if (source == PickThreeSource::kKept) {
    // Checked before the copy, so a refused "p3.dat" never replaces the working history.
    if (std::string refused = RefusedKeptHistory(f.paths.history_p3, password); !refused.empty()) {
      return Fail(RebuildStep::kReadSource, std::move(refused));
    }
    if (!recorddb::CopyDatabaseFile(f.paths.history_p3, f.paths.working_history)) {
      return Fail(RebuildStep::kWriteWorkingHistory, "无法把 p3.dat 复制为 pl3.dat");
    }
    if (reshaped) *reshaped = false;
  } else if (source != PickThreeSource::kNone) {
    if (!recorddb::OpenDatabase(f.paths.pick_five, password)) {
      return Fail(RebuildStep::kReadSource, "无法打开数据文件 pl5.dat");
    }
    if (std::string refused = RefusalOfKeptHistory(f.paths.pick_five.filename().string(), *recorddb::CurrentTable());
        !refused.empty()) {
      recorddb::CloseDatabase(f.paths.pick_five);
      return Fail(RebuildStep::kReadSource, std::move(refused));
    }
    std::vector<DrawRecord> derived;
    derived.reserve(static_cast<std::size_t>(recorddb::RecordCount()));
    // Field 2 is the issue and field 3 the number. The draws are collected before "pl5.dat" is
    // closed and the working history becomes current.
    for (recorddb::FirstRecord(); !recorddb::AfterLast(); recorddb::Skip()) {
      derived.push_back(
          {"", std::string(recorddb::ReadField(2)), DerivePickThree(recorddb::ReadField(3), source), "", ""});
    }
    recorddb::CloseDatabase(f.paths.pick_five);
    bool written = recorddb::OpenDatabase(f.paths.working_history, password);
    // The old draws go only after the source has been checked and read to its end. Clearing the
    // records keeps the file's fields for the new ones.
    if (written) recorddb::ClearRecords();
    for (const DrawRecord& r : derived) written = written && Add(r);
    if (!written || !recorddb::FlushDatabase(f.paths.working_history)) {
      return Fail(RebuildStep::kWriteWorkingHistory, "无法写入数据文件 pl3.dat");
    }
    if (reshaped) *reshaped = true;
  }
  // Needed after each way: WriteShown can only select a database that is open, and the copied or
  // untouched working history is not.
  if (!recorddb::OpenDatabase(f.paths.working_history, password)) {
    return Fail(RebuildStep::kOpenWorkingHistory, "无法打开数据文件 pl3.dat");
  }
  return WriteShown(f, password);
}

bool RecordPickFiveUndo(const fs::path& run_dir) { return RecordUndo(Files(run_dir)); }

// Decides by the bytes of "p3.dat" whether a hand change was kept: a changed digest means it was,
// the same digest means it was not and "pl5.dat" goes back.
SettleOutcome SettleInterruptedHandChange(const fs::path& run_dir) {
  const Files f(run_dir);
  std::error_code error;
  // A failed look is told apart from a missing record, so kNothingPending is returned only when
  // there surely is none.
  if (!fs::exists(f.undo, error)) return error ? SettleOutcome::kFailed : SettleOutcome::kNothingPending;
  const std::optional<UndoRecord> record = ReadUndoRecord(f.undo);
  // Stays so when the record does not read; "pl5.dat" is then left as it is and the record
  // removed.
  SettleOutcome outcome = SettleOutcome::kDamaged;
  if (record) {
    const std::optional<std::string> kept = fileio::ReadWholeFile(f.paths.history_p3);
    // Without "p3.dat" nothing can be decided, so the record is left for another attempt.
    if (!kept) return SettleOutcome::kFailed;
    outcome = SettleOutcome::kAlreadyKept;
    if (Digest(*kept) == record->kept_digest) {
      // The record is removed only after this write. If the program ends in between, the next call
      // writes the same bytes again, and a failed write can be tried once more.
      if (!fileio::WriteFileAtomically(f.paths.pick_five, record->pick_five)) return SettleOutcome::kFailed;
      outcome = SettleOutcome::kRolledBack;
    }
  }
  fs::remove(f.undo, error);
  return outcome;
}

}  // namespace shell
