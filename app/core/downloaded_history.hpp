#pragma once
// A downloaded draw history, checked before it replaces anything, and its
// replacement of a history file of the run directory.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/hand_draws.hpp"
#include "platform/recorddb/record_table.hpp"
#include "stats/driver/worker_control.hpp"

namespace shell {

// The draw history in a downloaded file is sound: the five fields of a
// draw-history record in their order, no record marked deleted, every
// issue seven digits and each greater than the one before, every number
// of `number_digits` digits, every test number empty or of as many digits.
// Nothing when it is; what is wrong (GBK) otherwise.
std::optional<std::string> CheckDownloadedHistory(const recorddb::RecordTable& history, int number_digits);

// Decodes a deciphered history file under `transport_password` and checks
// it; nothing, with the reason in `why`, when it does not open or is not
// sound.
std::optional<recorddb::RecordTable> ReadDownloadedHistory(std::string_view file_bytes,
                                                           std::string_view transport_password, int number_digits,
                                                           std::string* why);

// Draws of the history file at `file` under the common database password,
// read without the record database's cursor; nothing when it does not open.
std::optional<std::size_t> DrawsInHistoryFile(const std::filesystem::path& file);

// Why a downloaded history did not replace a file.
enum class Refusal {
  kNone,        // it replaced the file
  kCorrupt,     // it does not decipher, open or check (the download's own finding)
  kOlder,       // its newest issue is older than a kept history's newest
  kShorter,     // it holds fewer draws than a kept history
  kDisagrees,   // a kept draw it lacks, or holds with another number or test number
  kUnwritable,  // the file could not be closed or written
};

// A draw entered by hand that a downloaded draw of its issue replaced.
struct ReplacedHandDraw {
  HandDraw hand;
  std::string number, test_number;  // the downloaded draw's
};

struct Extension {
  Refusal refusal = Refusal::kNone;
  std::string issue;  // kOlder: the kept newest issue; kDisagrees: the first kept issue that disagrees
  std::vector<ReplacedHandDraw> replaced;
};

// Whether a downloaded history extends a kept one: its newest issue is not
// older than the kept newest, it holds at least as many draws, and it holds
// every kept draw with the same number and test number, except a draw of
// `hand` (the marks of this kept history), which it may replace. Both are
// sound histories (issues increasing); deleted records are no draws.
Extension CheckExtends(const recorddb::RecordTable& reply, const recorddb::RecordTable& kept,
                       std::span<const HandDraw> hand);

// What a history replacement is asked to do.
struct HistoryReplacement {
  std::filesystem::path target;  // the file it replaces
  // The histories it must extend, each that opens: the one it replaces and
  // the kept history that stands behind it.
  std::vector<std::filesystem::path> kept;
  // The kept history whose hand marks ("handdraws.txt" beside `target`) count.
  std::filesystem::path game_history;
  // Runs once the history is found to extend them, before anything is
  // written; false refuses it (kUnwritable).
  std::function<bool()> before_write;
};

struct ReplaceOutcome {
  Refusal refusal = Refusal::kNone;
  std::string issue;            // as in Extension
  std::size_t reply_draws = 0;  // the downloaded history's draws,
  std::size_t kept_draws = 0;   // and the kept ones it fell short of (kShorter)
  std::string reply_newest;     // its newest issue
  std::string file;             // the file name the refusal concerns
  std::vector<ReplacedHandDraw> replaced;
  bool ok() const { return refusal == Refusal::kNone; }
};

// Replaces the target with the checked history, written under the common
// database password, atomically and durably, when it extends every kept
// history. Otherwise every file stays as it was, and the outcome says why.
// The marks of the hand-entered draws it confirms go, those of the ones it
// replaces stay (the kept history holds them until the download reaches
// it; after that they speak for no draw). An open `target` database is
// closed first (it is opened again by its name when next used).
ReplaceOutcome ReplaceHistoryFile(const stats::WorkerPause& pause, const HistoryReplacement& replacement,
                                  const recorddb::RecordTable& history);

}  // namespace shell
