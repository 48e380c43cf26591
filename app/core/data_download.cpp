/*
 * Carries one download of draw histories from the server search to the report, asking the client
 * for a stop between steps. RunDrawDataDownload drives it: FetchHistoryFile finds a live server,
 * gets a file, opens it and hands the checked table to DownloadSteps, and the FileStep it returns
 * decides how the report is filled. A replaced working history is followed by the notice and, for
 * one product, by a second history file. The server search is repeated before each request, so one
 * run may use more than one server.
 */
#include "app/core/data_download.hpp"

#include <optional>

#include "app/core/downloaded_history.hpp"
#include "app/core/startup.hpp"

namespace shell {

// The paths in kept are the histories a reply has to extend before target is overwritten. For the
// working history they are the game history and the working file itself; for kPickFive one path
// serves as target, game history and kept.
HistoryReplacement ReplacementOf(HistoryTarget target, const std::filesystem::path& run_dir,
                                 config::Game game, bool working_reshaped) {
  const DatabasePaths paths = MakeDatabasePaths(run_dir);
  HistoryReplacement r;
  const bool five = target == HistoryTarget::kPickFive;
  r.target = five ? paths.pick_five : paths.working_history;
  r.game_history = five ? paths.pick_five : paths.GameHistory(game);
  r.kept = {r.game_history};
  // A reshaped file holds other values under the same issues, so comparing with it would refuse a
  // good reply.
  if (!five && !working_reshaped) r.kept.push_back(paths.working_history);
  return r;
}

// An empty result also means a stop, so a caller has to ask Cancelled() before it reads empty as
// "no server".
std::string FindLiveDataServer(const std::vector<std::string>& servers, http::Client& client) {
  for (const std::string& base : servers) {
    if (client.Cancelled()) return {};
    const http::Reply reply = client.Get(base + std::string(kTestPath));
    // The whole body has to match: one byte more, such as a trailing newline, rules the server
    // out.
    if (reply.ok() && reply.body == kLiveReply) return base;
  }
  return {};
}

namespace {

std::string DrawText(std::string_view number, std::string_view test_number) {
  std::string text(number);
  if (!test_number.empty()) text += "（试机号 " + std::string(test_number) + "）";
  return text;
}

}  // namespace

// The texts start with kTipPrefix because FailureLabel shows the busy label in place of a text
// without it.
std::string RefusalOutcome(const ReplaceOutcome& o) {
  const std::string failed = std::string(kTipPrefix) + "：下载失败：";
  switch (o.refusal) {
    case Refusal::kNone:
      return std::string(kDownloadedText);
    // Leaves the switch for the damaged-file text at the end, which also serves a value that has
    // no case.
    case Refusal::kCorrupt:
      break;
    case Refusal::kOlder:
      return failed + "服务器的数据只到第" + o.reply_newest + "期，比本机的第" + o.issue + "期旧。";
    case Refusal::kShorter:
      return failed + "服务器的数据只有" + std::to_string(o.reply_draws) + "期，比本机的" +
             std::to_string(o.kept_draws) + "期少。";
    case Refusal::kDisagrees:
      return failed + "服务器第" + o.issue + "期的数据与本机不同，本机数据未改动。";
    case Refusal::kUnwritable:
      return failed + "无法写入 " + o.file + "，请稍候重新下载！";
  }
  return std::string(kDownloadFailedText) + "收到的数据文件已损坏。";
}

std::string ReplacedHandDrawsNotice(const std::vector<ReplacedHandDraw>& replaced) {
  std::string notice;
  for (const ReplacedHandDraw& r : replaced) {
    // The line end keeps the server's notice, which the caller appends, on a line of its own.
    notice += "第" + r.hand.issue + "期手工录入的 " + DrawText(r.hand.number, r.hand.test_number) + " 已换成下载的 " +
              DrawText(r.number, r.test_number) + "。\r\n";
  }
  return notice;
}

namespace {

enum class FileStep { kReplaced, kNoServer, kShortReply, kFailed, kStopped };

struct Fetched {
  FileStep step = FileStep::kStopped;
  std::string body;        // the short reply's text
  ReplaceOutcome outcome;  // of a file's replacement
};

// One history-file request: the server test, the GET, and for a file its
// decipher, check and replacement.
Fetched FetchHistoryFile(const std::vector<std::string>& servers, const std::string& target_path, HistoryTarget target,
                         int digits, const std::string& product_name, http::Client& client, DownloadSteps& steps,
                         const config::ExchangeSettings& s) {
  Fetched out;
  // When the file does not decipher or read, no replacement gives an outcome, yet RefusalOutcome
  // is still asked for a text. Left at kNone, it would answer with the success text.
  out.outcome.refusal = Refusal::kCorrupt;
  const std::string base = FindLiveDataServer(servers, client);
  if (client.Cancelled()) return out;
  if (base.empty()) {
    out.step = FileStep::kNoServer;
    return out;
  }
  http::Reply reply = client.Get(base + target_path);
  if (client.Cancelled()) return out;
  // Only the size decides: 29999 bytes are a text and 30000 a file. A failed GET with an empty
  // body also arrives here as a short reply.
  if (reply.body.size() < kMinHistoryReplyBytes) {
    out.step = FileStep::kShortReply;
    out.body = std::move(reply.body);
    return out;
  }
  out.step = FileStep::kFailed;
  const std::optional<std::string> file = OpenHistoryReply(reply.body, s);
  if (!file) return out;
  const std::optional<recorddb::RecordTable> history =
      ReadDownloadedHistory(*file, config::TransportPassword(product_name, s), digits, nullptr);
  if (!history) return out;
  // The last point where a stop keeps the files unchanged. Once ReplaceHistory has succeeded, the
  // step stays kReplaced even if the client is cancelled meanwhile.
  if (client.Cancelled()) {
    out.step = FileStep::kStopped;
    return out;
  }
  out.outcome = steps.ReplaceHistory(target, *history);
  if (out.outcome.ok()) out.step = FileStep::kReplaced;
  if (client.Cancelled() && out.step != FileStep::kReplaced) out.step = FileStep::kStopped;
  return out;
}

}  // namespace

DownloadReport RunDrawDataDownload(const DownloadJob& job, http::Client& client, DownloadSteps& steps,
                                   const config::ExchangeSettings& s) {
  DownloadReport report;
  if (client.Cancelled()) return report;
  steps.Started();

  const std::string& name = job.request.name;
  ++report.requests;
  const Fetched history = FetchHistoryFile(job.servers, HistoryRequestTarget(job.request, s),
                                           HistoryTarget::kWorkingHistory, 3, name, client, steps, s);
  switch (history.step) {
    case FileStep::kStopped:
      return report;
    case FileStep::kNoServer:
      // The history request then reaches no server: its empty body is the fault.
      report.result = DownloadResult::kNoServer;
      report.outcome = std::string(kServerFaultText);
      report.label = FailureLabel(report.outcome, &report.upgrade);
      break;
    case FileStep::kShortReply:
      // The words may stand anywhere in the body. A short reply without them, an empty one
      // included, is reported as a server fault.
      if (history.body.find(kTipPrefix) != std::string::npos) {
        report.result = DownloadResult::kServerText;
        report.outcome = history.body;
      } else {
        report.result = DownloadResult::kFailed;
        report.outcome = std::string(kServerFaultText);
      }
      report.label = FailureLabel(report.outcome, &report.upgrade);
      break;
    case FileStep::kFailed:
      report.result = DownloadResult::kFailed;
      report.outcome = RefusalOutcome(history.outcome);
      report.label = FailureLabel(report.outcome, &report.upgrade);
      break;
    case FileStep::kReplaced:
      report.result = DownloadResult::kDownloaded;
      report.outcome = std::string(kDownloadedText);
      break;
  }

  if (report.result == DownloadResult::kDownloaded) {
    // The notice: its own server test, then the reply less its marker.
    ++report.requests;
    std::string server_notice(kNoNoticeText);
    const std::string base = FindLiveDataServer(job.servers, client);
    if (client.Cancelled()) return {};
    if (!base.empty()) {
      const http::Reply reply = client.Get(base + NamedRequestTarget(kNoticePath, name));
      if (client.Cancelled()) return {};
      // A reply of the marker alone gives an empty text, which still takes the place of
      // kNoNoticeText.
      if (std::optional<std::string> text = NoticeOfReply(reply.body)) server_notice = std::move(*text);
    }
    steps.ShowNotice(ReplacedHandDrawsNotice(history.outcome.replaced) + server_notice);
    if (name == kPickFiveProduct) {
      ++report.requests;
      // Its outcome is not shown: the working history is downloaded already.
      FetchHistoryFile(job.servers, NamedRequestTarget(kPickFivePath, name), HistoryTarget::kPickFive, 5, name, client,
                       steps, s);
      if (client.Cancelled()) return {};
    }
  }
  if (client.Cancelled()) return {};
  steps.Finished(report);
  return report;
}

}  // namespace shell
