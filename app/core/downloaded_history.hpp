#pragma once
// A downloaded draw history, checked before it replaces anything, and its
// replacement of a history file of the run directory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// Replaces `target` with the checked history, written under the common
// database password, atomically and durably. Refused, with every file as it
// was, when the history holds fewer draws than any of `floors` that opens
// (the history it replaces and the kept history it stands for). An open
// `target` database is closed first (it is opened again by its name when
// next used). False with the reason (GBK) in `why`.
bool ReplaceHistoryFile(const stats::WorkerPause& pause, const std::filesystem::path& target,
                        const recorddb::RecordTable& history, std::span<const std::filesystem::path> floors,
                        std::string* why);

}  // namespace shell
