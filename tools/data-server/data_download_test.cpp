// The download against the data server over real HTTP on 127.0.0.1: the
// server's faults, a server that never answers, the server search, and the
// whole download with its notice and the "排列5" history.
#include "app/core/data_download.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/downloaded_history.hpp"
#include "app/core/hand_draws.hpp"
#include "app/core/history_upkeep.hpp"
#include "app/core/startup.hpp"
#include "app/core/working_files.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/data-server/data_server.hpp"
#include "tools/make-data/make_data.hpp"

namespace data_server {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

// `draws` draws from `first_year` "001" on (300 a year), `digits` digits
// each, as a published CSV; `skip` draws left out.
std::string HistoryCsv(int draws, int digits, int first_year = 2020, std::vector<int> skip = {}) {
  // The number depends on the draw's index alone, so a longer history from the same year begins
  // with exactly the draws of a shorter one and counts as its continuation.
  std::string csv = "issue,number\n";
  for (int i = 0; i < draws; ++i) {
    // A skipped draw leaves a gap and the later issues keep their numbers: skipping index 100
    // leaves out 2020101.
    if (std::find(skip.begin(), skip.end(), i) != skip.end()) continue;
    // Index 299 is 2020300 and index 300 is 2021001; 1500 draws end at 2024300.
    const int year = first_year + i / 300;
    const int n = i % 300 + 1;
    // Adding 100000 keeps leading zeros, and substr takes the last `digits` of the six figures.
    // Index 1 gives 107919, so "919" with three digits and "07919" with five.
    std::string number = std::to_string(100000 + (i * 7919) % 100000).substr(6 - digits);
    csv += std::to_string(year * 1000 + n) + "," + number + "\n";
  }
  return csv;
}

// Draws of a history file, read without the record database's cursor; -1
// when it does not open.
int DrawsIn(const fs::path& file) {
  const std::optional<std::size_t> draws = shell::DrawsInHistoryFile(file);
  return draws ? static_cast<int>(*draws) : -1;
}

// Records the URLs a client is asked for.
class RecordingClient : public http::Client {
 public:
  explicit RecordingClient(http::Timeouts t = {}) : inner_(http::MakeClient(t)) {}
  http::Reply Get(std::string_view url) override {
    // Noted before the request goes out, so one that fails or hangs is listed as well.
    urls.emplace_back(url);
    return inner_->Get(url);
  }
  void Cancel() override { inner_->Cancel(); }
  bool Cancelled() const override { return inner_->Cancelled(); }
  std::vector<std::string> urls;

 private:
  std::unique_ptr<http::Client> inner_;
};

// The program's steps, carried out on the calling thread over `run`.
struct RunSteps : shell::DownloadSteps {
  // Holds the control by reference, so the control has to outlive the steps.
  RunSteps(fs::path run_dir, stats::WorkerControl& c) : run(std::move(run_dir)), control(c) {}
  void Started() override { ++started; }
  shell::ReplaceOutcome ReplaceHistory(shell::HistoryTarget target, const recorddb::RecordTable& history) override {
    const shell::ReplaceOutcome out =
        shell::ReplaceHistoryFile(control.Pause(), shell::ReplacementOf(target, run, config::Game::kThreeD, false), history);
    // A replaced pick-five history does not set the flag; it stands for the working history alone,
    // and only after a successful replacement.
    if (out.ok() && target == shell::HistoryTarget::kWorkingHistory) data_changed = true;
    return out;
  }
  void ShowNotice(const std::string& text) override { notice = text; }
  void Finished(const shell::DownloadReport& r) override { finished.push_back(r); }
  fs::path run;
  stats::WorkerControl& control;
  int started = 0;
  bool data_changed = false;
  // A start value no server sends here, so a test can tell that ShowNotice was not called.
  std::string notice = "untouched";
  // A list rather than one report, so that a second call of Finished would show.
  std::vector<shell::DownloadReport> finished;
};

// Each test plays a program run against its own server: run_ is the run directory with the
// databases, data_ holds the texts and CSV files a server publishes. Tests start servers through
// Serve, run the download with a Job, a client and Steps, then compare the files in run_ with what
// they were before.
class Download : public ::testing::Test {
 protected:
  static constexpr int kKeptDraws = 1500;  // a history file of more than 30,000 bytes

  void SetUp() override {
    Write("kept.csv", HistoryCsv(kKeptDraws, 3));
    // The same draws as the kept history plus 2025001 to 2025005, which is what a good download
    // adds.
    Write("server.csv", HistoryCsv(kKeptDraws + 5, 3));
    Write("pl5-kept.csv", HistoryCsv(kKeptDraws, 5));
    Write("pl5-server.csv", HistoryCsv(kKeptDraws + 2, 5));
    Write("notice.txt", "新一期数据已经更新");
    ASSERT_EQ(make_data::WriteHistoryFromCsv(Read("kept.csv"), run_ / "3d.dat").exit_code, 0);
    ASSERT_EQ(make_data::WriteHistoryFromCsv(Read("pl5-kept.csv"), run_ / "pl5.dat").exit_code, 0);
    // Three copies of one history: 3d.dat is the kept one, pl3.dat the working one and 03.dat the
    // shown one. A test can therefore tell from the contents which of them a download touched.
    ASSERT_TRUE(recorddb::CopyDatabaseFile(run_ / "3d.dat", run_ / "pl3.dat"));
    ASSERT_TRUE(recorddb::CopyDatabaseFile(run_ / "3d.dat", run_ / "03.dat"));
    // As the running program has them: the working history open, the shown one current.
    ASSERT_TRUE(recorddb::OpenDatabase(run_ / "pl3.dat", config::BuildDatabasePassword()));
    // Opened second because the database opened last is the current one; Draws relies on the same
    // rule.
    ASSERT_TRUE(recorddb::OpenDatabase(run_ / "03.dat", config::BuildDatabasePassword()));
  }
  void TearDown() override {
    // The servers go first, while the log and its mutex still exist; the databases are closed
    // before the destructor of run_ deletes their files.
    StopServers();
    recorddb::CloseAllDatabases();
  }

  // The server writes a request's log line after its reply has gone, so the log is complete only once its
  // worker threads have ended: stop and join before reading it.
  void StopServers() {
    for (auto& s : servers_) s->Stop();
    for (auto& t : threads_) t.join();
    // Tests that read the log call StopServers themselves and TearDown calls it again. With the
    // list emptied the second call joins nothing; joining a thread twice would throw.
    threads_.clear();
  }

  void Write(const std::string& name, std::string_view text) {
    ASSERT_TRUE(fileio::WriteFileAtomically(data_ / name, text));
  }
  std::string Read(const std::string& name) { return fileio::ReadWholeFile(data_ / name).value_or(""); }

  // A data server over the test's files; its base address.
  std::string Serve(Options o) {
    // Only empty settings are filled in, so a test can name its own file. There is no default for
    // pick_five_csv: without it the server has no "排列5" history to give.
    if (o.history_csv.empty()) o.history_csv = data_ / "server.csv";
    if (o.notice_file.empty()) o.notice_file = data_ / "notice.txt";
    std::string error;
    std::unique_ptr<Server> server = Server::Create(o, &error);
    EXPECT_NE(server, nullptr) << error;
    // Port 1 is the address the tests use for a refused connection. The failed expectation above
    // already marks the test, and the caller still gets a well-formed address.
    if (!server) return "http://127.0.0.1:1";
    server->SetLog([this](const std::string& line) {
      // The callback runs on the server's threads while the test goes on, so the list is filled
      // under the lock.
      std::lock_guard<std::mutex> lock(log_mutex_);
      log_.push_back(line);
    });
    // Binding happens on the test's thread because the port has to be known for the returned
    // address; Listen then runs on its own thread until Stop.
    const int port = server->Bind();
    EXPECT_GT(port, 0);
    // The unique_ptr moves into servers_ below, but the server itself stays where it is, so the
    // plain pointer remains good for the thread.
    Server* s = server.get();
    threads_.emplace_back([s] { s->Listen(); });
    servers_.push_back(std::move(server));
    return "http://127.0.0.1:" + std::to_string(port);
  }

  // A snapshot of the run directory, name to bytes. Two equal snapshots prove that no file was
  // changed, added or removed. Tests compare them inside EXPECT_TRUE, so a mismatch does not print
  // whole databases.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(run_.path())) {
      files[entry.path().filename().string()] = fileio::ReadWholeFile(entry.path()).value_or("unreadable");
    }
    return files;
  }

  struct Steps : RunSteps {
    explicit Steps(Download& t) : RunSteps(t.run_.path(), t.control_) {}
  };

  shell::DownloadJob Job(std::vector<std::string> servers, std::string name = "福彩3DZorbin") {
    // The servers are tried in the given order; the other three values travel in the history
    // request as qh, name and ver.
    return {std::move(servers), {"2024289", std::move(name), "V3.62"}};
  }

  int Draws(const std::string& name) {
    const fs::path file = run_ / name;
    // Closed first so that the count comes from the file as it is now, and opened again to make it
    // the current database, the one RecordCount counts. The file is closed afterwards even if it
    // was open before, so check for an open database before calling this.
    recorddb::CloseDatabase(file);
    if (!recorddb::OpenDatabase(file, config::BuildDatabasePassword())) return -1;
    const int n = recorddb::RecordCount();
    recorddb::CloseDatabase(file);
    return n;
  }

  testsupport::TempFolder run_{"download-run"};
  testsupport::TempFolder data_{"download-data"};
  stats::WorkerControl control_;
  std::vector<std::unique_ptr<Server>> servers_;
  std::vector<std::thread> threads_;
  // Guards log_; take it also when reading the log in a test.
  std::mutex log_mutex_;
  std::vector<std::string> log_;
};

TEST_F(Download, BringsTheNewDrawsAndTheNotice) {
  const std::string base = Serve({});
  const std::string kept = Files()["3d.dat"];
  RecordingClient client;
  Steps steps(*this);
  const shell::DownloadReport report = shell::RunDrawDataDownload(Job({base}), client, steps);
  EXPECT_EQ(report.result, shell::DownloadResult::kDownloaded) << Gbk(report.label);
  EXPECT_EQ(steps.started, 1);
  ASSERT_EQ(steps.finished.size(), 1u);
  EXPECT_TRUE(steps.data_changed);
  EXPECT_EQ(Gbk(steps.notice), Gbk("新一期数据已经更新"));
  // The history and the notice. The server tests are not counted here, although client.urls lists
  // them, which makes four URLs for two requests.
  EXPECT_EQ(report.requests, 2);
  // Each request runs its own server test.
  ASSERT_EQ(client.urls.size(), 4u);
  EXPECT_EQ(client.urls[0], base + "/test.asp");
  // rfind from position 0 is a test of the beginning: what follows "code=" is left open. The name
  // goes out as percent-encoded GBK, not UTF-8.
  EXPECT_EQ(client.urls[1].rfind(base + "/newdata.asp?qh=2024289&name=%B8%A3%B2%CA3DZorbin&ver=V3.62&code=", 0), 0u);
  EXPECT_EQ(client.urls[2], base + "/test.asp");
  EXPECT_EQ(client.urls[3], base + "/tmpinfo.asp?name=%B8%A3%B2%CA3DZorbin");
  EXPECT_EQ(Draws("pl3.dat"), kKeptDraws + 5);
  EXPECT_EQ(Files()["3d.dat"], kept);  // the kept history changes only when the user leaves the panel
  // This product does not ask for the "排列5" history, so that file keeps its 1500 draws.
  EXPECT_EQ(Draws("pl5.dat"), kKeptDraws);
  EXPECT_FALSE(fs::exists(run_ / "swp.dat"));
  StopServers();
  std::lock_guard<std::mutex> lock(log_mutex_);
  // One line for each request, and the requests came one after another, so index 1 is the history
  // request as in client.urls.
  ASSERT_EQ(log_.size(), 4u);
  EXPECT_NE(log_[1].find("GET /newdata.asp?qh=2024289"), std::string::npos) << log_[1];
  EXPECT_NE(log_[1].find("-> 200"), std::string::npos) << log_[1];
}

TEST_F(Download, PickThreeTavrinAlsoFetchesThePickFiveHistory) {
  Options o;
  // Two draws more than the local pl5.dat, against five for the main history, so mixed-up files
  // would show in the counts.
  o.pick_five_csv = data_ / "pl5-server.csv";
  const std::string base = Serve(o);
  RecordingClient client;
  Steps steps(*this);
  const shell::DownloadReport report = shell::RunDrawDataDownload(Job({base}, "排列3Tavrin"), client, steps);
  EXPECT_EQ(report.result, shell::DownloadResult::kDownloaded);
  // The main history, the "排列5" history and the notice; with a server test before each, six URLs.
  // The product name in the job is what adds the third request.
  EXPECT_EQ(report.requests, 3);
  EXPECT_EQ(client.urls.size(), 6u);
  EXPECT_EQ(Draws("pl3.dat"), kKeptDraws + 5);
  EXPECT_EQ(Draws("pl5.dat"), kKeptDraws + 2);
}

TEST_F(Download, BadRepliesChangeNoFileAndSayWhy) {
  // The expected labels below lack the leading "友情提示：": the report carries the text behind it.
  Write("done.txt", "友情提示：下载完毕！");
  Write("upgrade.txt", "友情提示：有新版本，请立刻升级");
  // Histories that do not extend the kept one (draws 2020001 to 2024300).
  Write("older.csv", HistoryCsv(kKeptDraws + 5, 3, 2010));
  // Ten of 1505 draws are left out, which makes 1495 against 1500 kept. The last issue, 2025005,
  // is still newer than 2024300, so it is the count that has to give this history away.
  Write("fewer.csv", HistoryCsv(kKeptDraws + 5, 3, 2020, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  std::string rewritten = HistoryCsv(kKeptDraws + 5, 3);
  const std::size_t at = rewritten.find("2022101,");
  ASSERT_NE(at, std::string::npos);
  // "2022101," has eight characters, so at + 8 is the first digit of that draw's number. Index 700
  // has the number 300, which becomes 400; a 9 would turn to 0, so the digit changes in any case
  // while the issues and the count stay the same.
  rewritten[at + 8] = rewritten[at + 8] == '9' ? '0' : static_cast<char>(rewritten[at + 8] + 1);
  Write("rewritten.csv", rewritten);
  const char* const corrupt = "下载失败，请稍候重新下载！收到的数据文件已损坏。";
  // One row for each bad reply. history_text and history name files in data_, where "" keeps the
  // server's default; label is the exact text the report has to carry, and upgrade whether it asks
  // for a newer version.
  struct Case {
    const char* what;
    Fault fault;
    const char* history_text;
    const char* history;
    shell::DownloadResult result;
    const char* label;
    bool upgrade;
  } cases[] = {
      {"truncated", Fault::kTruncate, "", "", shell::DownloadResult::kFailed, corrupt, false},
      {"garbled", Fault::kGarble, "", "", shell::DownloadResult::kFailed, corrupt, false},
      {"mis-sized", Fault::kMisSize, "", "", shell::DownloadResult::kFailed, corrupt, false},
      {"wrong password", Fault::kWrongPassword, "", "", shell::DownloadResult::kFailed, corrupt, false},
      {"short history", Fault::kShortHistory, "", "", shell::DownloadResult::kFailed,
       "下载失败：服务器的数据只到第2024285期，比本机的第2024300期旧。", false},
      {"more draws, all older", Fault::kNone, "", "older.csv", shell::DownloadResult::kFailed,
       "下载失败：服务器的数据只到第2015005期，比本机的第2024300期旧。", false},
      {"newer but fewer draws", Fault::kNone, "", "fewer.csv", shell::DownloadResult::kFailed,
       "下载失败：服务器的数据只有1495期，比本机的1500期少。", false},
      {"a past number rewritten", Fault::kNone, "", "rewritten.csv", shell::DownloadResult::kFailed,
       "下载失败：服务器第2022101期的数据与本机不同，本机数据未改动。", false},
      // A server's text that says "下载完毕" is no download.
      {"text saying done", Fault::kNone, "done.txt", "", shell::DownloadResult::kServerText, "下载完毕！", false},
      {"upgrade text", Fault::kNone, "upgrade.txt", "", shell::DownloadResult::kServerText, "有新版本，请立刻升级",
       true},
  };
  for (const Case& c : cases) {
    Options o;
    o.fault = c.fault;
    // With a text file set the server answers the history request with that text instead of a
    // history.
    if (*c.history_text) o.history_text_file = data_ / c.history_text;
    if (*c.history) o.history_csv = data_ / c.history;
    const std::string base = Serve(o);
    // Taken anew for each row. The rows share one run directory, which works because each of them
    // has to leave it as it found it.
    const auto before = Files();
    RecordingClient client;
    Steps steps(*this);
    const shell::DownloadReport report = shell::RunDrawDataDownload(Job({base}), client, steps);
    EXPECT_EQ(report.result, c.result) << c.what;
    EXPECT_EQ(Gbk(report.label), Gbk(c.label)) << c.what;
    EXPECT_EQ(report.upgrade, c.upgrade) << c.what;
    // A refused history ends the job there: no notice is asked for, which is why steps.notice
    // keeps its start value.
    EXPECT_EQ(report.requests, 1) << c.what;
    EXPECT_FALSE(steps.data_changed) << c.what;
    EXPECT_EQ(steps.notice, "untouched") << c.what;
    // A failure is still reported through Finished, exactly once; a cancelled job is not.
    EXPECT_EQ(steps.finished.size(), 1u) << c.what;
    EXPECT_TRUE(Files() == before) << c.what;
    // The program goes on working with the old history after a failure, so its database has to be
    // open still.
    EXPECT_TRUE(recorddb::IsDatabaseOpen(run_ / "pl3.dat")) << c.what;
  }
}

TEST_F(Download, AHandEnteredDrawIsKnownAcrossARestartUntilADownloadReplacesOrConfirmsIt) {
  ASSERT_EQ(make_data::WriteAllNumbers(run_ / "all.dat").exit_code, 0);
  const shell::EntryConfig entries{config::Game::kThreeD, false};
  // Follows one hand-entered draw through four stages: entered and kept, a restart, a download
  // that contradicts it, and a download that replaces it.
  const shell::HandEntryResult entry =
      shell::AddDrawByHand(control_.Pause(), run_.path(), entries, {"123", "456", "", ""}, 2024);
  ASSERT_TRUE(entry.added) << Gbk(entry.notice);
  // The kept history ends at 2024300, so the draw entered by hand gets the next number of 2024.
  ASSERT_EQ(entry.issue, "2024301");
  // Copies the draw from the working history into 3d.dat. Without this step the deletion of the
  // working files below would take the draw with it.
  ASSERT_TRUE(shell::KeepWorkingHistory(control_.Pause(), run_.path(), config::Game::kThreeD));
  // The next start: the working files go and come back from the kept history; the mark stays.
  recorddb::CloseAllDatabases();
  ASSERT_TRUE(shell::DeleteWorkingFiles(run_.path()).empty());
  std::string error;
  ASSERT_TRUE(shell::PrepareWorkingDatabases(control_.Pause(), run_.path(), config::Game::kThreeD, &error)) << Gbk(error);
  // The mark names the kept file, the issue, the number and the trial number 试机号.
  ASSERT_EQ(shell::ReadHandDraws(run_.path()), (std::vector<shell::HandDraw>{{"3d.dat", "2024301", "123", "456"}}));

  // A server without that issue does not extend the kept history.
  {
    // This server goes from 2024300 straight to 2025001. Its history is newer and longer, 1505
    // draws against 1501, and is refused all the same because 2024301 is not in it.
    const std::string base = Serve({});
    const auto before = Files();
    RecordingClient client;
    Steps steps(*this);
    const shell::DownloadReport report = shell::RunDrawDataDownload(Job({base}), client, steps);
    EXPECT_EQ(Gbk(report.label), Gbk("下载失败：服务器第2024301期的数据与本机不同，本机数据未改动。"));
    EXPECT_TRUE(Files() == before);
  }
  // One that holds it with another draw replaces it, and the notice says so.
  Write("with-draw.csv", Read("kept.csv") + "2024301,789\n2025001,012\n");
  Options o;
  o.history_csv = data_ / "with-draw.csv";
  const std::string base = Serve(o);
  // The same download twice. In the first round the kept history still holds the hand-entered 123;
  // it is then overwritten, so the second round finds the downloaded 789 in it.
  for (int round = 0; round < 2; ++round) {
    RecordingClient client;
    Steps steps(*this);
    const shell::DownloadReport report = shell::RunDrawDataDownload(Job({base}), client, steps);
    ASSERT_EQ(report.result, shell::DownloadResult::kDownloaded) << round << Gbk(report.label);
    // The 1500 kept draws plus 2024301 and 2025001.
    EXPECT_EQ(Draws("pl3.dat"), kKeptDraws + 2) << round;
    if (round == 0) {
      // The line about the replaced draw comes before the server's own notice, with "\r\n" between
      // them.
      EXPECT_EQ(Gbk(steps.notice),
                Gbk("第2024301期手工录入的 123（试机号 456） 已换成下载的 789。\r\n新一期数据已经更新"));
      // Until the download is kept, the kept history still holds the hand-entered draw.
      EXPECT_EQ(shell::ReadHandDraws(run_.path()).size(), 1u);
      ASSERT_TRUE(shell::KeepWorkingHistory(control_.Pause(), run_.path(), config::Game::kThreeD));
    } else {
      // Kept, the downloaded draw stands: nothing is named any more, and no mark is left.
      EXPECT_EQ(Gbk(steps.notice), Gbk("新一期数据已经更新"));
      EXPECT_TRUE(shell::ReadHandDraws(run_.path()).empty());
      EXPECT_FALSE(fs::exists(run_ / "handdraws.txt"));
    }
  }
}

TEST_F(Download, NoLiveServerSendsNothingButTheServerTests) {
  // A test reply with anything around the marker does not pass.
  httplib::Server odd;
  odd.Get("/test.asp",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("OKTavrin!", "text/plain"); });
  // The system picks a free port; it has to be known before the thread starts, as the address is
  // built from it.
  const int odd_port = odd.bind_to_any_port("127.0.0.1");
  std::thread odd_thread([&] { odd.listen_after_bind(); });
  const std::string odd_base = "http://127.0.0.1:" + std::to_string(odd_port);
  const std::string refused = "http://127.0.0.1:1";
  const auto before = Files();
  // No server at all, one that refuses the connection, and a list in which each base fails in its
  // own way: wrong reply, refused connection, unusable address.
  for (const std::vector<std::string>& servers :
       {std::vector<std::string>{}, {refused}, {odd_base, refused, "not an address"}}) {
    RecordingClient client;
    Steps steps(*this);
    const shell::DownloadReport report = shell::RunDrawDataDownload(Job(servers), client, steps);
    EXPECT_EQ(report.result, shell::DownloadResult::kNoServer);
    EXPECT_EQ(Gbk(report.label), Gbk("数据服务器故障，请您稍后再次尝试或通过底部状态栏检查有无新版本，谢谢！"));
    // One server test for each base, in the order of the list, and nothing after them. Even the
    // text that is no address is handed to the client.
    ASSERT_EQ(client.urls.size(), servers.size());
    for (std::size_t i = 0; i < servers.size(); ++i) EXPECT_EQ(client.urls[i], servers[i] + "/test.asp");
  }
  EXPECT_TRUE(Files() == before);
  // The next base that answers exactly is taken.
  const std::string base = Serve({});
  RecordingClient client;
  Steps steps(*this);
  // Both bad bases stand in front of the good one, so the search has to pass them to succeed.
  EXPECT_EQ(shell::RunDrawDataDownload(Job({odd_base, refused, base}), client, steps).result,
            shell::DownloadResult::kDownloaded);
  // listen_after_bind returns only after stop, so the join has to come second.
  odd.stop();
  odd_thread.join();
}

TEST_F(Download, ServerThatNeverAnswersEndsAtTheReceiveTimeOutOrAtOnceOnCancel) {
  Options o;
  // The silent server still answers its server test; it is the history request that gets no reply.
  o.fault = Fault::kSilent;
  const std::string base = Serve(o);
  const auto before = Files();
  {
    RecordingClient client({2000, 300});
    Steps steps(*this);
    const shell::DownloadReport report = shell::RunDrawDataDownload(Job({base}), client, steps);
    // kFailed rather than kNoServer: a server was found and the history request broke down later.
    // The label is the same for both, so the result is what tells them apart.
    EXPECT_EQ(report.result, shell::DownloadResult::kFailed);
    EXPECT_EQ(Gbk(report.label), Gbk("数据服务器故障，请您稍后再次尝试或通过底部状态栏检查有无新版本，谢谢！"));
  }
  // A receive time-out far beyond the test's patience: only the cancel ends it.
  RecordingClient client({2000, 600000});
  Steps steps(*this);
  // The future allows waiting with a limit; a bare join would hang for as long as the download
  // does.
  std::promise<shell::DownloadReport> done;
  std::future<shell::DownloadReport> result = done.get_future();
  std::thread worker([&] { done.set_value(shell::RunDrawDataDownload(Job({base}), client, steps)); });
  while (client.urls.size() < 2) std::this_thread::yield();
  // Gives the history request time to be sent and to wait for its reply, so that the cancel meets
  // a GET under way.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  client.Cancel();
  // Five seconds lie far below the receive time-out set above, so an end within them comes from
  // the cancel.
  const bool ended = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  EXPECT_TRUE(ended) << "the cancel did not end the GET";
  // Joined before the report and the steps are read, since the worker writes them.
  worker.join();
  EXPECT_EQ(result.get().result, shell::DownloadResult::kStopped);
  // After a cancel Finished is not called; a test or program waiting for it would wait in vain.
  EXPECT_TRUE(steps.finished.empty());
  EXPECT_FALSE(steps.data_changed);
  EXPECT_TRUE(Files() == before);
}

TEST_F(Download, TheServerRefusesBadRequests) {
  const std::string base = Serve({});
  auto client = http::MakeClient();
  const shell::HistoryRequest good{"2024289", "福彩3DZorbin", "V3.62"};
  // Shows first that the request is accepted as it stands, so each refusal below comes from the
  // one thing changed in it.
  EXPECT_EQ(client->Get(base + shell::HistoryRequestTarget(good)).status, 200);
  shell::HistoryRequest stranger = good;
  // HistoryRequestTarget works out a code for this name too, so the refusal is for the name and
  // not for the code.
  stranger.name = "其他";
  // The expected statuses fall into three groups: 400 for a missing or unknown parameter, 403 for
  // a wrong code, 404 for a path or history the server does not have.
  struct Case {
    std::string target;
    int status;
  } cases[] = {
      {"/newdata.asp?qh=2024289&name=x&ver=V3.62", 400},
      {"/newdata.asp?qh=2024289&name=%B8%A3%B2%CA3DZorbin&ver=V3.62", 400},  // no code
      // Names that only begin or end like a product's, each with its own right code.
      {shell::HistoryRequestTarget({"2024289", "福彩3D", "V3.62"}), 400},
      {shell::HistoryRequestTarget({"2024289", "福彩3DZorbi", "V3.62"}), 400},
      {shell::HistoryRequestTarget({"2024289", "福彩3DZorbin ", "V3.62"}), 400},
      {"/tmpinfo.asp?name=%B8%A3%B2%CA3D", 400},
      {"/downpl5.asp?name=%C5%C5%C1%D03", 400},
      {shell::HistoryRequestTarget(good) + "0", 403},
      {shell::HistoryRequestTarget(stranger), 400},
      {"/tmpinfo.asp", 400},
      {"/downpl5.asp?name=%B8%A3%B2%CA3DZorbin", 404},  // no "排列5" history given
      {"/other.asp", 404},
  };
  for (const Case& c : cases) {
    const http::Reply reply = client->Get(base + c.target);
    // The client turns an error status into a failure of its own kind with an empty body, so no
    // refusal can be mistaken for a server's text.
    EXPECT_EQ(reply.failure, http::Failure::kStatus) << c.target;
    EXPECT_EQ(reply.status, c.status) << c.target;
    EXPECT_TRUE(reply.body.empty()) << c.target;
  }
  // The log names the method each request came with.
  httplib::Client raw(base);
  // The result is true as soon as any reply arrives, whatever its status; what matters here is
  // that the request gets into the log.
  EXPECT_TRUE(raw.Post("/test.asp", "x", "text/plain"));
  EXPECT_TRUE(raw.Head("/test.asp"));
  StopServers();
  std::lock_guard<std::mutex> lock(log_mutex_);
  ASSERT_GE(log_.size(), 2u);
  // The POST and the HEAD were the last two requests, so their lines are looked for at the end of
  // the log, behind those of the table.
  EXPECT_NE(log_[log_.size() - 2].find(" POST /test.asp -> "), std::string::npos) << log_[log_.size() - 2];
  EXPECT_NE(log_.back().find(" HEAD /test.asp -> "), std::string::npos) << log_.back();
}

TEST_F(Download, SlowAndIdleClientsHoldNoWorkerAndAreCutOff) {
  const std::string base = Serve({});
  const int port = std::stoi(base.substr(base.rfind(':') + 1));
  // 150 clients that send a header line every second (each within the read time-out) and 50 that send nothing.
  constexpr int kSlow = 150, kIdle = 50;
  std::vector<int> sockets;
  for (int i = 0; i < kSlow + kIdle; ++i) {
    // Plain sockets, because an HTTP client would send complete requests and could not stay half
    // finished.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    sockets.push_back(s);
  }
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    for (int line = 0; !stop.load(); ++line) {
      // The first round sends the request line, each later one a single header. The empty line
      // that ends the headers is not sent, so the request stays incomplete however long it runs.
      const std::string text = line == 0 ? "GET /test.asp HTTP/1.1\r\n" : "X-Slow: " + std::to_string(line) + "\r\n";
      // The first 150 sockets trickle and the other 50 stay idle. MSG_NOSIGNAL keeps a connection
      // the server has closed from ending the test with SIGPIPE; MSG_DONTWAIT keeps one full
      // socket from holding up the others.
      for (int i = 0; i < kSlow; ++i) ::send(sockets[i], text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      // A pause of one second, in steps of 20 ms so that the stop is noticed soon.
      for (int waited = 0; waited < 1000 && !stop.load(); waited += 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  });
  // Lets the server take up the open connections, so that the download really has to compete with
  // them.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The download goes through among them, well within its receive time-out.
  {
    RecordingClient client({2000, 3000});
    Steps steps(*this);
    const shell::DownloadReport report = shell::RunDrawDataDownload(Job({base}), client, steps);
    EXPECT_EQ(report.result, shell::DownloadResult::kDownloaded) << Gbk(report.label);
    EXPECT_EQ(Draws("pl3.dat"), kKeptDraws + 5);
  }
  // Every one of them is cut off by the server while the slow ones still trickle.
  int closed = 0;
  std::vector<bool> ended(sockets.size(), false);
  // At most 300 rounds with 50 ms between them, so a server that cuts nobody off fails the test
  // after some 15 seconds instead of hanging it.
  for (int round = 0; round < 300 && closed < kSlow + kIdle; ++round) {
    for (std::size_t i = 0; i < sockets.size(); ++i) {
      if (ended[i]) continue;
      pollfd fd{sockets[i], POLLIN, 0};
      // A time-out of 0 only asks: nothing to read and no end yet means the connection still
      // stands.
      if (::poll(&fd, 1, 0) <= 0) continue;
      // A refusal the server may write first, then the end.
      char bytes[4096];
      ssize_t got = 0;
      while ((got = ::recv(sockets[i], bytes, sizeof(bytes), MSG_DONTWAIT)) > 0) {
      }
      // recv answers 0 at an orderly end. An error counts as cut off as well, for instance a
      // reset; EAGAIN and EWOULDBLOCK merely say that nothing more has come yet.
      if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        ended[i] = true;
        ++closed;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The trickle ends before the sockets are closed, as it would otherwise send on descriptors that
  // may by then belong to something else.
  stop.store(true);
  trickle.join();
  for (const int s : sockets) ::close(s);
  EXPECT_EQ(closed, kSlow + kIdle);
}

// The child of the kill test: one download into DOWNLOAD_CHILD_RUN from
// DOWNLOAD_CHILD_BASE as the program makes it, killed somewhere on the way.
TEST(DownloadChild, DISABLED_RunsOneDownload) {
  // Both variables come from the kill test. Without them, as when someone runs the disabled tests
  // by hand, there is nothing to download into and the test is skipped.
  const char* run = std::getenv("DOWNLOAD_CHILD_RUN");
  const char* base = std::getenv("DOWNLOAD_CHILD_BASE");
  if (!run || !base) GTEST_SKIP();
  // The same two databases in the same order as in the fixture's SetUp, since this process starts
  // with none open.
  ASSERT_TRUE(recorddb::OpenDatabase(fs::path(run) / "pl3.dat", config::BuildDatabasePassword()));
  ASSERT_TRUE(recorddb::OpenDatabase(fs::path(run) / "03.dat", config::BuildDatabasePassword()));
  stats::WorkerControl control;
  RunSteps steps(run, control);
  std::unique_ptr<http::Client> client = http::MakeClient();
  const shell::DownloadJob job{{base}, {"2024289", "福彩3DZorbin", "V3.62"}};
  // Reaches the parent as the exit status, which it checks for the one child it lets finish.
  EXPECT_EQ(shell::RunDrawDataDownload(job, *client, steps).result, shell::DownloadResult::kDownloaded);
  recorddb::CloseAllDatabases();
}

TEST_F(Download, AKillAtAnyMomentLeavesTheHistoryOldOrNewAndTheNextStartWorks) {
  const std::string base = Serve({});
  ASSERT_EQ(make_data::WriteAllNumbers(run_ / "all.dat").exit_code, 0);
  const std::string kept = Files()["3d.dat"];
  // From here on the child processes work on these files and the parent copies over them, so the
  // parent must not keep them open.
  recorddb::CloseAllDatabases();
  // The environment list holds pointers into these two strings, so they have to live until the
  // last child is started.
  const std::string run_variable = "DOWNLOAD_CHILD_RUN=" + run_.path().string();
  const std::string base_variable = "DOWNLOAD_CHILD_BASE=" + base;
  std::vector<char*> environment;
  // The child gets the whole environment of this process plus the two variables; the closing
  // nullptr marks the end of the list for posix_spawn.
  for (char** e = environ; *e; ++e) environment.push_back(*e);
  environment.push_back(const_cast<char*>(run_variable.c_str()));
  environment.push_back(const_cast<char*>(base_variable.c_str()));
  environment.push_back(nullptr);
  // Linux's link to the running program: the child is this same test program, started anew with a
  // filter that leaves just the one download test.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const char* arguments[] = {self.c_str(), "--gtest_also_run_disabled_tests",
                             "--gtest_filter=DownloadChild.DISABLED_RunsOneDownload", nullptr};
  int old_histories = 0;
  int new_histories = 0;
  // A kill before the child has started, kills spread over its run, and a
  // child left to finish.
  for (int delay = 0; delay <= 240; delay += 8) {
    // The delays run from 0 to 240 ms in steps of 8: thirty children are killed and the
    // thirty-first is left alone.
    const bool finish = delay == 240;
    // Puts the working files back to the old history. Otherwise a new history from an earlier
    // round would pass for the result of this one.
    ASSERT_TRUE(recorddb::CopyDatabaseFile(run_ / "3d.dat", run_ / "pl3.dat"));
    ASSERT_TRUE(recorddb::CopyDatabaseFile(run_ / "3d.dat", run_ / "03.dat"));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Discards the child's standard output; its standard error still shows.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ASSERT_EQ(
        posix_spawn(&child, self.c_str(), &actions, nullptr, const_cast<char* const*>(arguments), environment.data()),
        0);
    posix_spawn_file_actions_destroy(&actions);
    if (!finish) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      // SIGKILL cannot be caught, so the child gets no chance to finish a write or tidy up.
      kill(child, SIGKILL);
    }
    int status = 0;
    // Waits until the child is really gone before its files are read, and clears it from the
    // process table.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (finish) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const int draws = DrawsIn(run_ / "pl3.dat");
    // 1500 or 1505 draws and nothing between: a half-written file would show as another count or
    // as -1.
    EXPECT_TRUE(draws == kKeptDraws || draws == kKeptDraws + 5) << "killed after " << delay << " ms: " << draws;
    // The comparison adds 1 or 0, so each round counts for one of the two totals.
    old_histories += draws == kKeptDraws;
    new_histories += draws == kKeptDraws + 5;
    // The kept history is no target of a download, so not a byte of it may differ, whenever the
    // kill came.
    EXPECT_EQ(Files()["3d.dat"], kept) << delay;
    // The next start: the working files go, the new ones come from the kept history.
    EXPECT_TRUE(shell::DeleteWorkingFiles(run_.path()).empty()) << delay;
    std::string error;
    EXPECT_TRUE(shell::PrepareWorkingDatabases(control_.Pause(), run_.path(), config::Game::kThreeD, &error)) << delay << Gbk(error);
    // Closed again so that the next round can copy over the files and its child can open them.
    recorddb::CloseAllDatabases();
  }
  // Both outcomes have to occur, or the kills proved nothing about the replacement. The kill at 0
  // ms should leave the old history, and the finished child the new one.
  EXPECT_GT(old_histories, 0);
  EXPECT_GT(new_histories, 0);
  // Shows how the kills fell: a lopsided count on a much faster or slower machine means the delays
  // hardly straddle the replacement.
  std::cout << "[ log      ] kept " << old_histories << " old and " << new_histories << " new histories\n";
}

}  // namespace
}  // namespace data_server
