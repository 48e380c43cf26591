/*
 * Runs the panel through which the draw history is updated, either by download or by typing in one
 * draw at a time. Choosing a way turns the inner tab control to its page, and hand entries change
 * the working history and mark it as changed. Leaving by "返回" then rebuilds from that history and
 * tells the owner through a hook. Work on the history runs under a pause of the table driver's
 * worker. Two flags steer it: data_changed_ for changes still waiting, and reshaped_ for a working
 * history that must not replace the kept one.
 */
#include "app/update_panel.hpp"

#include <windows.h>
#include <commctrl.h>

#include <utility>

#include "app/core/startup.hpp"
#include "app/notice_box.hpp"
#include "app/window_helpers.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/settings/settings.hpp"
#include "platform/win32/subclass.hpp"
#include "res/embedded.hpp"
#include "stats/driver/table_driver.hpp"

namespace app {
using gui::Kind;
namespace option = gui::option;

namespace {

// The tables read the shown history through the one current database:
// the panel's reads and writes leave it current again.
class KeepCurrentDatabase {
 public:
  KeepCurrentDatabase() : current_(recorddb::GetCurrentDatabase()) {}
  // Runs on every way out of the scope, early returns included. A database that was closed in the
  // meantime is not made current again, and if none was current at the start, the last choice
  // stands.
  ~KeepCurrentDatabase() {
    if (!current_.empty() && recorddb::IsDatabaseOpen(current_)) recorddb::SetCurrentDatabase(current_);
  }
  KeepCurrentDatabase(const KeepCurrentDatabase&) = delete;
  KeepCurrentDatabase& operator=(const KeepCurrentDatabase&) = delete;

 private:
  std::filesystem::path current_;
};

int CurrentYear() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear;
}

}  // namespace

// The names are the link to the constructor, which looks the controls up by them, so a rename has
// to be made in both places. In 选择夹2, page 0 is the network page and page 1 the manual one, and
// the methods below use these numbers directly. The panel starts hidden, as does its progress box.
std::vector<gui::ControlSpec> UpdatePanel::Rows() {
  return {
      // The data-update panel.
      {.name = "更新框", .kind = Kind::PictureBox, .container = "选择夹1", .left = 225, .top = 303, .width = 267,
       .height = 188, .options = option::Hidden},
      {.name = "更新方式签", .kind = Kind::TransparentLabel, .container = "更新框", .left = 14, .top = 13,
       .width = 60, .height = 15, .text = "更新方式"},
      {.name = "单选框9", .kind = Kind::RadioButton, .container = "更新框", .left = 80, .top = 13, .width = 60,
       .height = 15, .text = "网  络"},
      {.name = "单选框10", .kind = Kind::RadioButton, .container = "更新框", .left = 163, .top = 13, .width = 60,
       .height = 15, .text = "手  动"},
      {.name = "按钮3", .kind = Kind::Button, .container = "更新框", .left = 235, .top = 6, .width = 28,
       .height = 28, .text = "返回"},
      {.name = "选择夹2", .kind = Kind::TabControl, .container = "更新框", .left = 2, .top = 40, .width = 263,
       .height = 144, .items = {"网 络", "手 动"}},
      {.name = "提示标签", .kind = Kind::TransparentLabel, .container = "选择夹2", .page = 0, .left = 12,
       .top = 13, .width = 240, .height = 75, .text = "准备连接网络......"},
      {.name = "按钮1", .kind = Kind::Button, .container = "选择夹2", .page = 0, .left = 200, .top = 76,
       .width = 40, .height = 40, .text = "下载"},
      {.name = "更新进度框", .kind = Kind::PictureBox, .container = "选择夹2", .page = 0, .left = 12, .top = 92,
       .width = 180, .height = 16, .options = option::Hidden},
      // The manual page.
      {.name = "期号签", .kind = Kind::TransparentLabel, .container = "选择夹2", .page = 1, .left = 12, .top = 12,
       .width = 44, .height = 16, .text = "期  号"},
      {.name = "期号内容标签", .kind = Kind::TransparentLabel, .container = "选择夹2", .page = 1, .left = 60,
       .top = 12, .width = 90, .height = 16},
      {.name = "开奖号签", .kind = Kind::TransparentLabel, .container = "选择夹2", .page = 1, .left = 12, .top = 38,
       .width = 44, .height = 16, .text = "开奖号"},
      {.name = "奖号编辑框", .kind = Kind::EditBox, .container = "选择夹2", .page = 1, .left = 60, .top = 36,
       .width = 56, .height = 18},
      {.name = "试机号签", .kind = Kind::TransparentLabel, .container = "选择夹2", .page = 1, .left = 124,
       .top = 38, .width = 44, .height = 16, .text = "试机号"},
      {.name = "试机号编辑框", .kind = Kind::EditBox, .container = "选择夹2", .page = 1, .left = 170, .top = 36,
       .width = 40, .height = 18},
      {.name = "机球标签", .kind = Kind::TransparentLabel, .container = "选择夹2", .page = 1, .left = 12, .top = 64,
       .width = 60, .height = 16, .text = "机     球"},
      {.name = "机编辑框", .kind = Kind::EditBox, .container = "选择夹2", .page = 1, .left = 76, .top = 62,
       .width = 26, .height = 18, .text = "1"},
      {.name = "球编辑框", .kind = Kind::EditBox, .container = "选择夹2", .page = 1, .left = 108, .top = 62,
       .width = 26, .height = 18, .text = "1"},
      {.name = "按钮2", .kind = Kind::Button, .container = "选择夹2", .page = 1, .left = 200, .top = 76,
       .width = 40, .height = 40, .text = "添 加"},
  };
}

UpdatePanel::UpdatePanel(gui::Form& form, Program& program, stats::TableDriver& driver)
    : program_(program),
      driver_(driver),
      panel_(form.Get<gui::PictureBox>("更新框")),
      network_(form.Get<gui::RadioButton>("单选框9")),
      by_hand_(form.Get<gui::RadioButton>("单选框10")),
      back_(form.Get<gui::Button>("按钮3")),
      pages_(form.Get<gui::TabControl>("选择夹2")),
      message_(form.Get<gui::Label>("提示标签")),
      download_(form.Get<gui::Button>("按钮1")),
      progress_(form.Get<gui::PictureBox>("更新进度框")),
      add_(form.Get<gui::Button>("按钮2")),
      issue_(form.Get<gui::Label>("期号内容标签")),
      number_(form.Get<gui::EditBox>("奖号编辑框")),
      test_label_(form.Get<gui::Label>("试机号签")),
      test_number_(form.Get<gui::EditBox>("试机号编辑框")),
      machine_(form.Get<gui::EditBox>("机编辑框")),
      ball_(form.Get<gui::EditBox>("球编辑框")) {
  MakeDraggable(panel_, panel_);
  // A click on a page's tab chooses that page as its radio button does, with
  // the same refusals: the tab itself never turns the page.
  pages_.WhenWindowMade([this](HWND tabs) {
    // A tab control sends its notifications to its parent, so the parent is the window to
    // subclass. Returning TRUE to TCN_SELCHANGING keeps the control from changing the tab itself;
    // the page turns only if the chosen handler turns it.
    win32::Subclass(GetParent(tabs), [this, tabs](const win32::WindowMessage& m) -> LRESULT {
      const auto* header = reinterpret_cast<const NMHDR*>(m.lparam);
      // The parent gets messages of many kinds. The message is tested first, because only for
      // WM_NOTIFY does lparam point to a header that may be read.
      if (m.msg != WM_NOTIFY || !header || header->hwndFrom != tabs || header->code != TCN_SELCHANGING) {
        return win32::CallNext(m);
      }
      ChoosePageByTab();
      return TRUE;
    });
  });
}

// Does for a tab what a click does for a radio button. With page 0 showing, network is false, so
// 单选框10 is checked and the manual handler runs; with page 1 showing it is the other way round.
void UpdatePanel::ChoosePageByTab() {
  // Two pages: the tab that asks is the other one.
  const bool network = pages_.CurrentPage() != 0;
  (network ? network_ : by_hand_).SetChecked(true);
  (network ? by_hand_ : network_).SetChecked(false);
  // The handler runs after the buttons are set, since it sets them back when waiting changes keep
  // the page from turning.
  if (network) {
    OnNetworkUpdateChosen();
  } else {
    OnManualUpdateChosen();
  }
}

// The handlers keep a pointer to this panel, so it must stay in place for as long as the controls
// can raise events.
void UpdatePanel::WireEvents(Hooks hooks) {
  hooks_ = std::move(hooks);
  network_.On(gui::EventKind::Click, [this](gui::Event&) { OnNetworkUpdateChosen(); });
  by_hand_.On(gui::EventKind::Click, [this](gui::Event&) { OnManualUpdateChosen(); });
  back_.On(gui::EventKind::Click, [this](gui::Event&) { OnBackClicked(); });
  add_.On(gui::EventKind::Click, [this](gui::Event&) { OnAddDrawClicked(); });
  add_.On(gui::EventKind::RightClick, [this](gui::Event&) { OnAddDrawRightClicked(); });
  number_.On(gui::EventKind::TextChanged, [this](gui::Event&) {
    // Only the 3D product of the Tavrin edition goes on to the test number.
    if (number_.Text().size() == 3 && program_.product.game == config::Game::kThreeD && program_.Tavrin()) {
      test_number_.SetFocus();
    }
  });
  // A click in the number box empties it for a new number. For the 3D game the test number goes
  // too, in either edition, while the jump to the test number above asks for the edition as well.
  number_.On(gui::EventKind::MouseUp, [this](gui::Event& e) {
    if (e.button != 1) return;
    number_.SetText("");
    if (program_.product.game == config::Game::kThreeD) test_number_.SetText("");
  });
}

// One picture serves both the skin and the picture box under it. The tab control's skin gets only
// a shape and a line colour.
void UpdatePanel::Dress(const Program& program) {
  picture_ = program.ResourcePicture("renew.jpg");
  panel_skin_ = MakeSkinPanel(panel_, {.shape = controls::PanelShape::kRectangle,
                                       .border = true,
                                       .line_colour = 0,
                                       .picture = picture_,
                                       .picture_mode = controls::PictureMode::kStretched});
  panel_.SetPicture(picture_);
  pages_skin_ = MakeSkinPanel(pages_, {.shape = controls::PanelShape::kRectangle, .line_colour = 0});
}

void UpdatePanel::SkinButtons() {
  SkinButton(back_, res::EmbeddedPicture(res::kReturnButton), std::nullopt, true);
  SkinButton(add_, res::EmbeddedPicture(res::kAddButton), std::nullopt, true);
  SkinButton(download_, res::EmbeddedPicture(res::kDownloadButton), std::nullopt, true);
}

// Opening the panel leaves neither way chosen and the message empty. Hiding it here, unlike "返回",
// neither rebuilds nor clears data_changed_, so waiting changes go on waiting.
void UpdatePanel::Toggle() {
  panel_.SetVisible(!panel_.Visible());
  if (!panel_.Visible()) return;
  network_.SetChecked(false);
  by_hand_.SetChecked(false);
  message_.SetText("");
}

// Only the position is taken from the settings; the size stays as it is. Save writes the same two
// values back.
void UpdatePanel::Restore(const shell::FirstActivationSettings& settings) {
  panel_.Move(settings.update_left, settings.update_top, panel_.Width(), panel_.Height());
}

void UpdatePanel::Save(shell::ShutdownSettings& settings) const {
  settings.update_left = panel_.Left();
  settings.update_top = panel_.Top();
}

// Reading the last draw, adding one and taking one off all start from this, so they agree on the
// history they mean. The second value is true only for the Pick Three game in the Tavrin edition.
shell::EntryConfig UpdatePanel::Entries() const {
  const config::Game game = program_.product.game;
  return {game, game == config::Game::kPickThree && program_.Tavrin()};
}

std::filesystem::path UpdatePanel::KeptHistoryFile() const {
  const shell::DatabasePaths paths = shell::MakeDatabasePaths(program_.run_directory);
  return paths.GameHistory(program_.product.game);
}

// Writes waiting changes to the kept history without the rebuild that "返回" does. True also means
// there was nothing to write, or that the working history is reshaped and must stay out of the
// kept one. After a failure data_changed_ stays set, so a later call tries again.
bool UpdatePanel::KeepPendingChanges(const stats::WorkerPause& pause) {
  if (!data_changed_ || reshaped_) return true;
  const KeepCurrentDatabase current;
  if (!shell::KeepWorkingHistory(pause, program_.run_directory, program_.product.game)) return false;
  data_changed_ = false;
  return true;
}

// Without a hook nothing is refused.
bool UpdatePanel::RefusedWhileDownloading() const {
  return hooks_.refuse_while_downloading && hooks_.refuse_while_downloading();
}

// Puts the kept history back in place of a reshaped working one, so that an entry continues the
// real draws. The flag falls only after success; on false the caller must leave the history alone.
// The callers already hold a KeepCurrentDatabase, so none is made here.
bool UpdatePanel::ContinueKeptHistory(const stats::WorkerPause& pause) {
  if (!reshaped_) return true;
  if (!shell::RestoreWorkingHistory(pause, program_.run_directory, program_.product.game)) return false;
  reshaped_ = false;
  return true;
}

// --- The pages -------------------------------------------------------------------

void UpdatePanel::OnNetworkUpdateChosen() {
  // A hand entry waits for "返回" before the network may change the data.
  if (data_changed_ && pages_.CurrentPage() == 1) {
    // The click has already moved the radio buttons, so they are set back to match the page that
    // stays.
    by_hand_.SetChecked(true);
    network_.SetChecked(false);
    return;
  }
  // "返回" hides this button, so each choice of the network page has to show it again.
  download_.SetVisible(true);
  message_.SetText("请确认您已接入互联网，点击<下载>开始更新数据。视网络状况需要1~5分钟。");
  pages_.SetCurrentPage(0);
}

// Turns to the manual page and fills it with the last draw, which the user then overwrites. It
// only reads the history; a reshaped one is put back when a draw is really added or taken off.
void UpdatePanel::OnManualUpdateChosen() {
  if (RefusedWhileDownloading()) return;
  // A download's history waits for "返回" before a hand entry may change it.
  if (data_changed_ && pages_.CurrentPage() == 0) {
    by_hand_.SetChecked(false);
    network_.SetChecked(true);
    return;
  }
  // Held until the method returns. Reading the last draw may switch the current database, which
  // the worker's tables read through as well.
  const stats::WorkerPause pause = driver_.PauseWorker();
  pages_.SetCurrentPage(1);
  const shell::EntryConfig entries = Entries();
  const shell::DatabasePaths paths = shell::MakeDatabasePaths(program_.run_directory);
  // A reshaped working history is not what a hand entry continues: the
  // kept history is (the entry puts it back first).
  shell::DrawRecord last;
  {
    // The inner scope makes the earlier database current again as soon as the draw is read.
    const KeepCurrentDatabase current;
    // The pick-five history comes first, whatever reshaped_ says. Otherwise a reshaped working
    // history sends the read to the kept file, and a plain one is read itself.
    last = shell::ReadLastDraw(entries.pick_five ? paths.pick_five
                               : reshaped_       ? KeptHistoryFile()
                                                 : paths.working_history);
  }
  if (entries.pick_five) number_.SetTextLimit(5);
  issue_.SetText(last.issue);
  number_.SetText(last.number);
  const bool game_3d = entries.game == config::Game::kThreeD;
  // Only the 3D game has a test number, so its label and box are hidden for the others.
  test_label_.SetVisible(game_3d);
  test_number_.SetVisible(game_3d);
  if (game_3d) test_number_.SetText(last.test_number);
  // Comes last so that the number box ends up with the focus, even if filling in a three-digit
  // number made the TextChanged handler pass it on.
  number_.SetFocus();
}

// --- Hand entry ------------------------------------------------------------------

void UpdatePanel::OnAddDrawClicked() {
  if (RefusedWhileDownloading()) return;
  const stats::WorkerPause pause = driver_.PauseWorker();
  // Declared after the pause and so destroyed before it: the earlier database is current again by
  // the time the pause ends. Swapping the two lines would lose that order.
  const KeepCurrentDatabase current;
  const shell::EntryConfig entries = Entries();
  if (!ContinueKeptHistory(pause)) {
    ShowNoticeBox(panel_.Owner(), "", "   无法恢复原始数据，没有添加。  ", "");
    return;
  }
  // Games other than 3D send the three further fields empty.
  shell::HandEntry entry{number_.Text(), "", "", ""};
  if (entries.game == config::Game::kThreeD) {
    entry.test_number = test_number_.Text();
    entry.machine = machine_.Text();
    entry.ball = ball_.Text();
  }
  const shell::HandEntryResult r = shell::AddDrawByHand(pause, program_.run_directory, entries, entry, CurrentYear());
  // The label takes the issue from the result even when the draw was refused. The typed text stays
  // in the boxes, so it can be corrected and sent again.
  issue_.SetText(r.issue);
  if (!r.added) {
    ShowNoticeBox(panel_.Owner(), "", r.notice, "");
    return;
  }
  data_changed_ = true;
}

// The counterpart of adding, on the same button: takes the last draw off and shows the draw that
// the result names. A failed restore ends it without a notice.
void UpdatePanel::OnAddDrawRightClicked() {
  if (RefusedWhileDownloading()) return;
  const stats::WorkerPause pause = driver_.PauseWorker();
  const KeepCurrentDatabase current;
  const shell::EntryConfig entries = Entries();
  if (!ContinueKeptHistory(pause)) return;
  const shell::TakeOffResult r = shell::TakeLastDrawOff(pause, program_.run_directory, entries);
  if (!r.taken) return;  // at its floor: nothing at all
  issue_.SetText(r.shown.issue);
  number_.SetText(r.shown.number);
  if (entries.game == config::Game::kThreeD) test_number_.SetText(r.shown.test_number);
  // Adding a draw and taking it off again also leaves this set, so "返回" rebuilds in that case too.
  data_changed_ = true;
}

// --- "返回" -------------------------------------------------------------------------

void UpdatePanel::OnBackClicked() {
  // Comes before anything is reset, so a refused click leaves the panel just as it was.
  if (RefusedWhileDownloading()) return;
  by_hand_.SetChecked(false);
  pages_.SetCurrentPage(0);
  progress_.StopAnimation();
  progress_.SetVisible(false);
  panel_.SetVisible(false);
  network_.SetChecked(false);
  download_.SetVisible(false);
  // What lay under the panel is painted before the rebuild holds the thread.
  if (gui::Control* page = panel_.Container()) page->Redraw();
  // Without changes, closing the panel is all there is to do, and the worker is not paused.
  if (!data_changed_) return;

  const stats::WorkerPause pause = driver_.PauseWorker();
  // A reshaped working history stays out of the kept one.
  const shell::RebuildResult r =
      shell::RebuildAfterUpdate(pause, program_.run_directory, program_.product.game, !reshaped_);
  // Of the steps that can fail, this is the one that ends the program. After any other failure the
  // method goes on to the hook and shows the error at the end.
  if (r.failed_step == shell::RebuildStep::kOpenWorkingHistory) {
    // Nothing can be shown without the working history: say why, then end.
    ShowNoticeBox(panel_.Owner(), "", "   " + r.error + "。  ", "");
    program_.EndProcess(0);
    return;
  }
  // Set before the hook runs, so code called from there finds the new last issue.
  program_.last_issue_number = r.last_issue;
  // A history that could not be kept stays pending: the next "返回" and
  // the end of the run try again.
  data_changed_ = r.failed_step == shell::RebuildStep::kKeepHistory;
  // The worker is still paused here, and the pause is handed on so the hook can work under it.
  if (hooks_.rebuilt) hooks_.rebuilt(pause, r.shown_records);
  if (!r.ok) ShowNoticeBox(panel_.Owner(), "", "   " + r.error + "。  ", "");
}

}  // namespace app
