#pragma once
// One data download, on a thread of its own: the server search, the
// history request, the notice, and in one configuration the "排列5"
// history. The run never touches a window or the record database: every
// change it makes is a step handed to DownloadSteps, which the program
// carries out on its UI thread in the order given here.
//
// Success is the outcome of the history step itself (the file was
// deciphered, checked and written), never read from a text a server sent.
// A stop is a cancel of the HTTP client: the GET in progress returns at
// once, and no later step is asked for.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/download_protocol.hpp"
#include "app/core/downloaded_history.hpp"
#include "platform/http/http_client.hpp"
#include "platform/recorddb/record_table.hpp"

namespace shell {

struct DownloadJob {
  std::vector<std::string> servers;  // DataServerList: base addresses, tried in order
  HistoryRequest request;            // qh (LastIssueNumber), name, ver
};

// Which history a downloaded file replaces.
enum class HistoryTarget { kWorkingHistory, kPickFive };

// The replacement of a target in `run_dir` for the product's game: the
// working history extends the kept game history and, unless the
// history options reshaped it, itself; the "排列5" history extends itself.
HistoryReplacement ReplacementOf(HistoryTarget target, const std::filesystem::path& run_dir,
                                 config::Game game, bool working_reshaped);

enum class DownloadResult {
  kDownloaded,  // the working history was replaced
  kNoServer,    // no base address passed the server test
  kServerText,  // the server answered with a text instead of a file
  kFailed,      // a file that does not decipher, open, check or replace
  kStopped,     // cancelled: nothing after the stop was asked for
};

struct DownloadReport {
  DownloadResult result = DownloadResult::kStopped;
  // The outcome text of the history request (one of download_protocol's
  // texts, or the server's own).
  std::string outcome;
  // The label text of a failure, and whether it is an upgrade offer.
  std::string label;
  bool upgrade = false;
  int requests = 0;  // history, notice and "排列5" requests made (server tests not counted)
};

class DownloadSteps {
 public:
  virtual ~DownloadSteps() = default;
  // 提示标签 := "开始连接服务器", the progress animation plays.
  virtual void Started() = 0;
  // Replaces the history file with a checked history, when it extends the
  // kept one; otherwise every file stays as it was and the outcome says
  // why. A replaced working history marks the data changed in the same step.
  virtual ReplaceOutcome ReplaceHistory(HistoryTarget target, const recorddb::RecordTable& history) = 0;
  // 编辑框2 := the notice (after a replaced working history), led by the
  // hand-entered draws it replaced.
  virtual void ShowNotice(const std::string& notice) = 0;
  // The end: the label, the button and the animation as the report says.
  virtual void Finished(const DownloadReport& report) = 0;
};

// The outcome text of a history that did not replace the working one
// (GBK, from "友情提示：", saying why).
std::string RefusalOutcome(const ReplaceOutcome& outcome);
// The lines that lead the notice: one per hand-entered draw a download
// replaced; empty when there is none.
std::string ReplacedHandDrawsNotice(const std::vector<ReplacedHandDraw>& replaced);

// The first base address whose "/test.asp" answers exactly the live reply;
// empty when none does (nothing is then sent anywhere else).
std::string FindLiveDataServer(const std::vector<std::string>& servers, http::Client& client);

// The whole download. Finished() is called last unless the client was
// cancelled; the report is also returned.
DownloadReport RunDrawDataDownload(const DownloadJob& job, http::Client& client, DownloadSteps& steps,
                                   const config::ExchangeSettings& s = config::DefaultExchangeSettings());

}  // namespace shell
