#pragma once
// The data-update panel on the tables page (更新框): the choice between the
// network and hand entry, each on its page with its button, and "返回",
// which rebuilds the working data after a change.
//
// The panel owns the two facts about the working history that decide what
// "返回" may do: DataChangedFlag (a draw was added, taken off or downloaded
// since the last rebuild) and whether the console's history options have
// reshaped it (then it is never written over the kept game history, and a
// hand entry first puts the kept history back in its place).
//
// The download ("下载"/"中止" on 按钮1) hooks in from outside: it works
// the panel's DownloadButton(), Message() and Progress(), reports a downloaded history
// with WorkingHistoryReplaced() and any other outcome with
// SetDataChanged(false), and the main window's RefuseWhileDownloading
// answers the panel's guards while it runs.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/history_upkeep.hpp"
#include "app/core/user_settings.hpp"
#include "app/program.hpp"
#include "controls/panel/skin_panel.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "stats/driver/worker_control.hpp"

namespace stats {
class TableDriver;
}

namespace app {

class UpdatePanel {
 public:
  // What the main window does for the panel.
  struct Hooks {
    // Shows "正在更新数据中，请稍候  " and answers true while a download runs.
    std::function<bool()> refuse_while_downloading;
    // After "返回" rebuilt the shown history (of `shown_records` draws) and
    // the pool: the draw count within it, the filter's boxes back to their
    // first state and the first table shown.
    std::function<void(const stats::WorkerPause&, int shown_records)> rebuilt;
  };

  // The panel's part of the main window's form table.
  static std::vector<gui::ControlSpec> Rows();

  // Resolves the panel's controls on the main window's form.
  UpdatePanel(gui::Form& form, Program& program, stats::TableDriver& driver);
  UpdatePanel(const UpdatePanel&) = delete;
  UpdatePanel& operator=(const UpdatePanel&) = delete;

  // Wires the panel's handlers; once, after the window's parts exist.
  void WireEvents(Hooks hooks);
  // Its picture and skin, at the window's creation.
  void Dress(const Program& program);
  // The skinned buttons of the edition layout.
  void SkinButtons();
  // Opens or closes it; opening clears the choice and the message.
  void Toggle();
  void Restore(const shell::FirstActivationSettings& settings);
  void Save(shell::ShutdownSettings& settings) const;

  // The handlers (the tests call some of them directly).
  void OnNetworkUpdateChosen();
  void OnManualUpdateChosen();
  void OnBackClicked();
  void OnAddDrawClicked();
  void OnAddDrawRightClicked();

  // DataChangedFlag.
  bool DataChanged() const { return data_changed_; }
  void SetDataChanged(bool changed) { data_changed_ = changed; }
  // A download replaced the working history with the server's whole
  // history: it is the kept history's shape again, and "返回" keeps it.
  void WorkingHistoryReplaced() {
    data_changed_ = true;
    reshaped_ = false;
  }
  // Whether the history options reshaped the working history.
  bool WorkingHistoryReshaped() const { return reshaped_; }
  void SetWorkingHistoryReshaped(bool reshaped) { reshaped_ = reshaped; }
  // Writes draws added, taken off or downloaded and not yet kept over the
  // kept game history (before a console rebuild drops them, and at the
  // end of the run); afterwards nothing is pending. False when the write
  // failed.
  bool KeepPendingChanges(const stats::WorkerPause& pause);

  gui::PictureBox& Panel() const { return panel_; }
  gui::Button& DownloadButton() const { return download_; }
  gui::Label& Message() const { return message_; }
  gui::PictureBox& Progress() const { return progress_; }

 private:
  // Where this product's hand entries go.
  shell::EntryConfig Entries() const;
  // A click on the tab of the page not shown, taken as its radio button.
  void ChoosePageByTab();
  // The guard of every change while a download runs.
  bool RefusedWhileDownloading() const;
  // A hand change continues the kept history: a reshaped working history
  // gives way to it first. False when it could not be put back.
  bool ContinueKeptHistory(const stats::WorkerPause& pause);
  // The kept game history of this product.
  std::filesystem::path KeptHistoryFile() const;

  Program& program_;
  stats::TableDriver& driver_;
  Hooks hooks_;
  gui::PictureBox& panel_;     // 更新框
  gui::RadioButton& network_;  // 单选框9
  gui::RadioButton& by_hand_;  // 单选框10
  gui::Button& back_;          // 按钮3
  gui::TabControl& pages_;     // 选择夹2
  gui::Label& message_;        // 提示标签
  gui::Button& download_;      // 按钮1
  gui::PictureBox& progress_;  // 更新进度框
  gui::Button& add_;           // 按钮2
  gui::Label& issue_;          // 期号内容标签
  gui::EditBox& number_;       // 奖号编辑框
  gui::Label& test_label_;     // 试机号签
  gui::EditBox& test_number_;  // 试机号编辑框
  gui::EditBox& machine_;      // 机编辑框
  gui::EditBox& ball_;         // 球编辑框
  std::string picture_;
  std::unique_ptr<controls::SkinPanel> panel_skin_;
  std::unique_ptr<controls::SkinPanel> pages_skin_;
  bool data_changed_ = false;  // DataChangedFlag
  bool reshaped_ = false;
};

}  // namespace app
