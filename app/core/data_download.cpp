#include "app/core/data_download.hpp"

#include <optional>

#include "app/core/downloaded_history.hpp"

namespace shell {

std::string FindLiveDataServer(const std::vector<std::string>& servers, http::Client& client) {
  for (const std::string& base : servers) {
    if (client.Cancelled()) return {};
    const http::Reply reply = client.Get(base + std::string(kTestPath));
    if (reply.ok() && reply.body == kLiveReply) return base;
  }
  return {};
}

namespace {

enum class FileStep { kReplaced, kNoServer, kShortReply, kFailed, kStopped };

struct Fetched {
  FileStep step = FileStep::kStopped;
  std::string body;  // the short reply's text
};

// One history-file request: the server test, the GET, and for a file its
// decipher, check and replacement.
Fetched FetchHistoryFile(const std::vector<std::string>& servers, const std::string& target_path, HistoryTarget target,
                         int digits, const std::string& product_name, http::Client& client, DownloadSteps& steps,
                         const config::ExchangeSettings& s) {
  Fetched out;
  const std::string base = FindLiveDataServer(servers, client);
  if (client.Cancelled()) return out;
  if (base.empty()) {
    out.step = FileStep::kNoServer;
    return out;
  }
  http::Reply reply = client.Get(base + target_path);
  if (client.Cancelled()) return out;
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
  if (client.Cancelled()) {
    out.step = FileStep::kStopped;
    return out;
  }
  if (steps.ReplaceHistory(target, *history, nullptr)) out.step = FileStep::kReplaced;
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
      report.result = DownloadResult::kNoServer;
      report.outcome = std::string(kNoServerText);
      report.label = report.outcome;
      break;
    case FileStep::kShortReply:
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
      report.outcome = std::string(kDownloadFailedText);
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
    std::string notice(kNoNoticeText);
    const std::string base = FindLiveDataServer(job.servers, client);
    if (client.Cancelled()) return {};
    if (!base.empty()) {
      const http::Reply reply = client.Get(base + NamedRequestTarget(kNoticePath, name));
      if (client.Cancelled()) return {};
      if (std::optional<std::string> text = NoticeOfReply(reply.body)) notice = std::move(*text);
    }
    steps.ShowNotice(notice);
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
