// libFuzzer target for what the download reads from a data server and
// beside its files: no input may crash a reader or read out of bounds, and
// each keeps its promises.
//
// Every input is read
//   as a reply      the history envelope, the notice and the failure label;
//   as marks        the hand-entered draws' file, which reads back the same
//                   once written;
//   as a history    a database file without password (its checksum
//                   repaired, so that a mutation reaches the records), which,
//                   when it opens, goes the way a received history goes:
//                   under the transport password, sealed, opened, read and
//                   checked, and held against a kept history.
// The seeds are database files as the data tool writes them.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/download_protocol.hpp"
#include "app/core/downloaded_history.hpp"
#include "app/core/hand_draws.hpp"
#include "app/core/history_check.hpp"
#include "platform/crypto/crc32.hpp"
#include "platform/recorddb/database_file.hpp"

namespace {

void ReadAsReply(std::string_view bytes) {
  if (const std::optional<std::string> file = shell::OpenHistoryReply(bytes)) {
    if (file->size() + 4 > bytes.size()) std::abort();
  }
  if (const std::optional<std::string> notice = shell::NoticeOfReply(bytes)) {
    if (notice->size() + shell::kLiveReply.size() != bytes.size()) std::abort();
  }
  bool upgrade = false;
  const std::string label = shell::FailureLabel(bytes, &upgrade);
  if (label.size() > bytes.size() && label != shell::kBusyLabel) std::abort();
}

void ReadAsMarks(std::string_view bytes) {
  const std::vector<shell::HandDraw> marks = shell::ParseHandDraws(bytes);
  if (shell::ParseHandDraws(shell::FormatHandDraws(marks)) != marks) std::abort();
}

std::string WithChecksumRepaired(std::string_view bytes) {
  std::string file(bytes);
  const std::uint32_t crc = crypto::Crc32(std::string_view(file).substr(0, file.size() - 4));
  for (int k = 0; k < 4; ++k) file[file.size() - 4 + k] = static_cast<char>((crc >> (8 * k)) & 0xFF);
  return file;
}

const recorddb::RecordTable& Kept() {
  static const recorddb::RecordTable kept = [] {
    recorddb::RecordTable table({"试机号", "期号", "开奖号", "机", "球"});
    table.Append({"101", "2024001", "111", "1", "1"});
    table.Append({"", "2024002", "222", "", ""});
    table.Append({"303", "2024003", "333", "", ""});
    return table;
  }();
  return kept;
}

void ReadAsHistory(std::string_view bytes) {
  recorddb::RecordTable table;
  recorddb::Credentials credentials;
  if (recorddb::DecodeDatabase(bytes, nullptr, table, credentials) != recorddb::OpenError::kNone) return;
  const std::string transport = config::TransportPassword("福彩3DZorbin");
  const std::string file = recorddb::EncodeDatabase(table, recorddb::MakeCredentials(transport));
  const std::optional<std::string> opened = shell::OpenHistoryReply(shell::SealHistoryFile(file));
  if (opened != file) std::abort();
  for (const int digits : {shell::kPickThreeDigits, shell::kPickFiveDigits}) {
    std::string why;
    const std::optional<recorddb::RecordTable> history = shell::ReadDownloadedHistory(*opened, transport, digits, &why);
    // A history is taken whole or refused with a reason, and as it was sent.
    if (history.has_value() == shell::CheckDownloadedHistory(table, digits).has_value()) std::abort();
    if (!history) {
      if (why.empty()) std::abort();
      continue;
    }
    if (history->record_count() != table.record_count()) std::abort();
    const std::vector<shell::HandDraw> hand = {{"3d.dat", "2024003", "333", "303"}};
    const shell::Extension extension = shell::CheckExtends(*history, Kept(), hand);
    // Only the hand-entered draw may be replaced, and only by an extension.
    if (extension.replaced.size() > 1) std::abort();
    if (!extension.replaced.empty() && extension.refusal != shell::Refusal::kNone) std::abort();
    if (extension.refusal == shell::Refusal::kNone && history->record_count() < Kept().record_count()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadAsReply(bytes);
  ReadAsMarks(bytes);
  ReadAsHistory(bytes);
  if (size >= 4) ReadAsHistory(WithChecksumRepaired(bytes));
  return 0;
}
