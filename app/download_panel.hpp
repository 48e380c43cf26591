#pragma once
// The data download on the update panel's network page: it works the
// panel's button 按钮1 ("下载", "中止" while a download runs), label 提示标签
// and progress picture 更新进度框, and hands a download's notice on
// (SetNoticeHandler: the tables page shows it in 编辑框2).
//
// The download runs on a worker thread that never touches a window or the
// record database: its steps (shell::RunDrawDataDownload) are posted to
// the UI thread and carried out there in their order. The history file is
// replaced on the UI thread with the table worker paused, so it never
// meets a table build, a filter run or a hand entry. "中止" returns the
// panel to idle at once and cancels the HTTP client (its connection is
// closed under it); the worker then ends by itself, and every step it had
// posted finds the download aborted and does nothing. No thread is ever
// ended from outside.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/data_download.hpp"
#include "app/program.hpp"
#include "app/update_panel.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "stats/driver/table_driver.hpp"
#include "stats/driver/worker_control.hpp"

namespace app {

class DownloadPanel {
 public:
  // `busy`: the main window is in the middle of work that reads the data
  // files (a table shown, a filter run); a history replacement waits for
  // its end.
  DownloadPanel(gui::Form& form, UpdatePanel& update, Program& program, stats::TableDriver& driver,
                std::function<bool()> busy);
  ~DownloadPanel();
  DownloadPanel(const DownloadPanel&) = delete;
  DownloadPanel& operator=(const DownloadPanel&) = delete;

  // 按钮1's click: "下载" starts a download, "中止" aborts it.
  void OnDownloadButtonClicked();
  // A download runs (and was not aborted): the panel's other actions refuse.
  bool Running() const;
  // Aborts a download in work and waits until its thread has ended, letting
  // window events run meanwhile (shut-down).
  void StopAndWait();
  // Called in the same UI step as a download's replacement of the working
  // history (the update panel raises its DataChangedFlag there), so an
  // abort cannot fall between the file and the flag.
  void SetOnWorkingHistoryReplaced(std::function<void()> replaced) { history_replaced_ = std::move(replaced); }
  // Whether the history options reshaped the working history (it is then
  // not compared with a download, the kept history is).
  void SetWorkingHistoryReshaped(std::function<bool()> reshaped) { working_reshaped_ = std::move(reshaped); }
  // Shows the notice a download's server sends.
  void SetNoticeHandler(std::function<void(const std::string&)> notice) { notice_ = std::move(notice); }
  // Starts the updater and ends the program ("软件升级", an accepted offer).
  void SetUpgradeHandler(std::function<void()> upgrade) { upgrade_ = std::move(upgrade); }

  gui::Button& Button() const { return button_; }

  // The download's steps, posted by its worker and run on the UI thread
  // while the download is still wanted.
  void OnStarted();
  struct Session;
  // False: the window is busy, ask again. True with the outcome (refused,
  // with every file as it was, when the download was aborted meanwhile).
  bool Replace(const Session& session, shell::HistoryTarget target, const recorddb::RecordTable& history,
               shell::ReplaceOutcome* outcome);
  void OnNotice(const std::string& notice);
  void OnFinished(const shell::DownloadReport& report);

 private:
  void Start();
  void Abort();
  void ShowIdle();
  void SetProgress(bool playing);

  gui::Form& form_;
  Program& program_;
  stats::TableDriver& driver_;
  std::function<bool()> busy_;
  std::function<void()> upgrade_;
  gui::Button& button_;        // 按钮1
  gui::Label& label_;          // 提示标签
  gui::PictureBox* progress_;  // 更新进度框
  std::function<void(const std::string&)> notice_;
  std::function<void()> history_replaced_;
  std::function<bool()> working_reshaped_;
  std::shared_ptr<Session> session_;
  stats::WorkerThread thread_;  // DownloadThread; last, so it ends first
};

// Starts "update.exe" beside the program in a normal window, waiting at
// most a second for it to take input; false when it does not start.
bool StartUpdater(const std::filesystem::path& run_directory);

}  // namespace app
