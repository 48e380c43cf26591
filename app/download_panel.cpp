#include "app/download_panel.hpp"

#include <windows.h>

#include <atomic>

#include "app/core/data_download.hpp"
#include "app/core/downloaded_history.hpp"
#include "app/core/history_upkeep.hpp"
#include "app/core/startup.hpp"
#include "app/notice_box.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/http/http_client.hpp"
#include "platform/win32/wide.hpp"
#include "res/embedded.hpp"

namespace app {

namespace fs = std::filesystem;

// One download, shared by its worker and the steps it posts. `panel` and
// `aborted` are the UI thread's; the client is the worker's, cancelled from
// the UI thread.
struct DownloadPanel::Session {
  DownloadPanel* panel = nullptr;
  bool aborted = false;
  // Set by the UI thread after `aborted` or a null `panel`: no posted step
  // touches anything of the worker's any more.
  std::atomic<bool> over{false};
  std::unique_ptr<http::Client> client = http::MakeClient();

  // The panel when the step is still wanted (UI thread).
  DownloadPanel* Live() const { return aborted ? nullptr : panel; }
  // Ends the download from the UI thread: later steps do nothing, the GET
  // in progress is cut off.
  void End() {
    aborted = true;
    over.store(true);
    client->Cancel();
  }
};

namespace {

// The worker's side of the steps: each is carried out on the UI thread.
class PostedSteps : public shell::DownloadSteps {
 public:
  explicit PostedSteps(std::shared_ptr<DownloadPanel::Session> session) : session_(std::move(session)) {}

  void Started() override {
    Post([](DownloadPanel& p) { p.OnStarted(); });
  }

  shell::ReplaceOutcome ReplaceHistory(shell::HistoryTarget target, const recorddb::RecordTable& history) override {
    shell::ReplaceOutcome refused;
    refused.refusal = shell::Refusal::kUnwritable;
    for (;;) {
      // Answered on the UI thread: `busy` asks again, `done` carries the outcome.
      struct Answer {
        std::atomic<bool> done{false};
        bool busy = false;
        shell::ReplaceOutcome outcome;
      };
      auto answer = std::make_shared<Answer>();
      // The step owns its copy: the worker may be gone by the time it runs
      // (an abort while the step waits for the table worker lets events run).
      auto copy = std::make_shared<recorddb::RecordTable>(history);
      if (!Post([answer, target, copy, session = session_](DownloadPanel& p) {
            answer->busy = !p.Replace(*session, target, *copy, &answer->outcome);
            answer->done.store(true);
          })) {
        return refused;
      }
      while (!answer->done.load()) {
        if (session_->over.load()) return refused;
        Sleep(10);
      }
      if (!answer->busy) return answer->outcome;
      Sleep(50);
    }
  }

  void ShowNotice(const std::string& notice) override {
    Post([notice](DownloadPanel& p) { p.OnNotice(notice); });
  }

  void Finished(const shell::DownloadReport& report) override {
    Post([report](DownloadPanel& p) { p.OnFinished(report); });
  }

 private:
  template <typename Step>
  bool Post(Step step) {
    return gui::PostToUiThread([session = session_, step = std::move(step)] {
      if (DownloadPanel* panel = session->Live()) step(*panel);
    });
  }
  std::shared_ptr<DownloadPanel::Session> session_;
};

}  // namespace

DownloadPanel::DownloadPanel(gui::Form& form, UpdatePanel& update, Program& program, stats::TableDriver& driver,
                             std::function<bool()> busy)
    : form_(form),
      program_(program),
      driver_(driver),
      busy_(std::move(busy)),
      button_(update.DownloadButton()),
      label_(update.Message()),
      progress_(&update.Progress()) {
  button_.On(gui::EventKind::Click, [this](gui::Event&) { OnDownloadButtonClicked(); });
  if (progress_) {
    progress_->SetPicture(program.ResourcePicture("pro.gif"));
    progress_->StopAnimation();
  }
}

DownloadPanel::~DownloadPanel() {
  if (session_) {
    session_->panel = nullptr;
    session_->End();
  }
  thread_.Join();
}

void DownloadPanel::OnDownloadButtonClicked() {
  if (button_.Text() == shell::kDownloadCaption) {
    Start();
  } else {
    Abort();
  }
}

bool DownloadPanel::Running() const {
  return session_ && !session_->aborted && thread_.State() == stats::ThreadState::kRunning;
}

void DownloadPanel::Start() {
  // An aborted download's thread is ending already (its GET was cut off).
  thread_.Join();
  button_.SetText(shell::kAbortCaption);
  session_ = std::make_shared<Session>();
  session_->panel = this;
  shell::DownloadJob job;
  job.servers = program_.data_servers;
  job.request = {program_.last_issue_number, program_.full_name, program_.product.version_text};
  std::shared_ptr<Session> session = session_;
  const bool started = thread_.Start([session, job = std::move(job)] {
    PostedSteps steps(session);
    shell::RunDrawDataDownload(job, *session->client, steps);
  });
  if (!started) ShowIdle();
}

void DownloadPanel::Abort() {
  ShowIdle();
  if (session_) session_->End();
}

void DownloadPanel::StopAndWait() {
  if (session_) session_->End();
  // Posted steps run (and do nothing) while the worker ends, and the
  // window stays painted meanwhile.
  while (thread_.State() == stats::ThreadState::kRunning) {
    gui::DoEvents();
    Sleep(stats::WorkerControl::kWaitStepMilliseconds);
  }
  thread_.Join();
}

void DownloadPanel::ShowIdle() {
  button_.SetText(shell::kDownloadCaption);
  label_.SetText("");
  SetProgress(false);
}

void DownloadPanel::SetProgress(bool playing) {
  if (!progress_) return;
  progress_->SetVisible(playing);
  if (playing) {
    progress_->PlayAnimation();
  } else {
    progress_->StopAnimation();
  }
}

void DownloadPanel::OnStarted() {
  label_.SetText(shell::kConnectingLabel);
  SetProgress(true);
}

bool DownloadPanel::Replace(const Session& session, shell::HistoryTarget target, const recorddb::RecordTable& history,
                            shell::ReplaceOutcome* outcome) {
  if (busy_ && busy_()) return false;
  outcome->refusal = shell::Refusal::kUnwritable;
  // The wait for the table worker lets events run: "中止" among them.
  stats::WorkerPause pause = driver_.PauseWorker();
  if (session.aborted) return true;
  const bool five = target == shell::HistoryTarget::kPickFive;
  shell::HistoryReplacement replacement = shell::ReplacementOf(
      target, program_.run_directory, program_.product.game, working_reshaped_ && working_reshaped_());
  // "p3.dat" takes the download only at "返回": until then the next start
  // can put the "排列5" history back, so the two never end up apart.
  if (five) replacement.before_write = [this] { return shell::RecordPickFiveUndo(program_.run_directory); };
  *outcome = shell::ReplaceHistoryFile(pause, replacement, history);
  // The flag goes with the file in one step: an abort cannot fall between.
  if (outcome->ok() && !five && history_replaced_) history_replaced_();
  return true;
}

void DownloadPanel::OnNotice(const std::string& notice) {
  if (notice_) notice_(notice);
}

void DownloadPanel::OnFinished(const shell::DownloadReport& report) {
  if (report.result == shell::DownloadResult::kDownloaded) {
    label_.SetText(shell::kDoneLabel);
    button_.SetVisible(false);
  } else if (report.upgrade) {
    label_.SetText("");
    SetProgress(false);
    if (ShowNoticeBox(&form_, "", shell::WrapUpgradeNotice(report.label),
                      res::EmbeddedPicture(res::kUpgradeNoticePicture)) == 1 && upgrade_) {
      button_.SetText(shell::kDownloadCaption);
      upgrade_();
      return;
    }
  } else {
    label_.SetText(report.label);
  }
  SetProgress(false);
  button_.SetText(shell::kDownloadCaption);
}

bool StartUpdater(const fs::path& run_directory) {
  const fs::path updater = run_directory / "update.exe";
  std::wstring command = L"\"" + updater.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(updater.wstring().c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      run_directory.wstring().c_str(), &startup, &process)) {
    return false;
  }
  WaitForInputIdle(process.hProcess, 1000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace app
