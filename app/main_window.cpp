// The main window: its creation and layout, the navigation bar, the tray,
// the run's preparation before it shows, the background pre-builder, and
// the shut-down. The tables page shows the tables; the console and the
// update panel handle their own controls.
#include "app/main_window.hpp"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "app/about_window.hpp"
#include "app/builder_ui.hpp"
#include "app/core/balloon_tips.hpp"
#include "app/core/class_console.hpp"
#include "app/core/edition_layout.hpp"
#include "app/core/filter_console.hpp"
#include "app/core/links.hpp"
#include "app/core/user_settings.hpp"
#include "app/core/working_files.hpp"
#include "app/notice_box.hpp"
#include "app/skin_menus.hpp"
#include "app/video_window.hpp"
#include "app/window_helpers.hpp"
#include "controls/navbar/nav_bar.hpp"
#include "filter/filter_run.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/picture.hpp"
#include "platform/gui/rolldown/rolldown.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/settings/settings.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"
#include "res/embedded.hpp"
#include "skin/apply_skin.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/options.hpp"
#include "skin/shell_binding.hpp"
#include "skin/window_records.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/random.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_dispatch.hpp"
#include "stats/driver/table_display.hpp"
#include "stats/driver/table_driver.hpp"

namespace app {
namespace fs = std::filesystem;
using gui::Kind;
namespace option = gui::option;

namespace {

gui::FormSpec MainWindowDecl() {
  std::vector<gui::ControlSpec> c = {
      {.name = "工具条框", .kind = Kind::PictureBox, .left = 4, .top = 29, .width = 717, .height = 70},
      {.name = "广告图片框", .kind = Kind::PictureBox, .left = 511, .top = 54, .width = 360, .height = 60},
      {.name = "进度条1", .kind = Kind::ProgressBar, .left = 620, .top = 6, .width = 180, .height = 14,
       .options = option::Hidden},
      {.name = "时钟1", .kind = Kind::Timer},
      {.name = "气球提示框1", .kind = Kind::BalloonTip},
      {.name = "选择夹1", .kind = Kind::TabControl, .left = 1, .top = 99, .width = 808, .height = 520,
       .items = {"数据走势", "缩   水"}, .options = option::NoTabs},
  };
  for (const std::vector<gui::ControlSpec>& rows :
       {TablesPage::Rows(), ConsolePanel::Rows(), UpdatePanel::Rows(), SelectionPageHost::Rows()}) {
    c.insert(c.end(), rows.begin(), rows.end());
  }
  return gui::FormSpec{.caption = "我的软件",
                       .width = 863,
                       .height = 646,
                       .frame = gui::Frame::None,
                       .sizable = true,
                       .controls = std::move(c)};
}

// An image list of 20 x 20 pictures with alpha, for the roll-down menu.
HIMAGELIST MakeIconList(const std::vector<std::string_view>& pictures) {
  HIMAGELIST list = ImageList_Create(rolldown::kIconSize, rolldown::kIconSize, ILC_COLOR32, 4, 0);
  if (!list) return nullptr;
  for (std::string_view bytes : pictures) {
    std::optional<gui::Picture> picture = gui::DecodePicture(bytes);
    std::uint32_t* out = nullptr;
    const win32::Bitmap bitmap = win32::MakeDibSection(rolldown::kIconSize, rolldown::kIconSize, &out);
    if (!bitmap) continue;
    for (int y = 0; y < rolldown::kIconSize; ++y) {
      for (int x = 0; x < rolldown::kIconSize; ++x) {
        std::uint32_t pixel = 0;
        if (picture && x < picture->width && y < picture->height) {
          pixel = picture->frames[0].pixels[static_cast<std::size_t>(y) * picture->width + x];
        }
        out[y * rolldown::kIconSize + x] = pixel;
      }
    }
    ImageList_Add(list, bitmap, nullptr);  // the list copies the pixels
  }
  return list;
}

HICON LoadProgramIcon() { return res::ProgramIcon(GetSystemMetrics(SM_CXSMICON)); }

int GetTaskbarHeight() {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return GetSystemMetrics(SM_CYSCREEN) - work.bottom;
}

}  // namespace

void OpenInBrowser(const std::string& address) {
  const std::optional<std::string> link = shell::OpenableLinkOf(address);
  if (!link) return;
  ShellExecuteW(nullptr, L"open", win32::Wide(*link).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::vector<std::string> NamedControlLists() {
  std::vector<std::string> names(shell::kZorbinRemovedConsoleControls.begin(),
                                 shell::kZorbinRemovedConsoleControls.end());
  for (config::Game game : {config::Game::kThreeD, config::Game::kPickThree}) {
    for (const shell::BalloonTip& tip : shell::BalloonTipTexts(game)) names.push_back(tip.control);
  }
  return names;
}

void RequireDeclared(const gui::Form& form, const std::vector<std::string>& names) {
  for (const std::string& name : names) (void)form.Get(name);
}

// --- Creation -----------------------------------------------------------------------

std::span<const MainWindow::NavigationItem> MainWindow::Navigation() {
  // The bar's buttons in order, each with what a click on it does: the
  // caption is the key a click is dispatched by.
  static constexpr NavigationItem kItems[] = {
      {"数据走势", &MainWindow::ShowTablesPage},
      {"缩   水", &MainWindow::ShowSelectionPage},
      {"更新数据", &MainWindow::ToggleUpdatePanel},
      {"控 制 台", &MainWindow::ToggleConsole},
      {"工 具 箱", nullptr},
      {"打   印", &MainWindow::PrintTable},
      {"视频教程", &MainWindow::OpenVideo},
      {"客服 QQ", &MainWindow::OpenChat},
      {"关   于", &MainWindow::ShowAbout},
      {"退   出", &MainWindow::HideToTray},
  };
  return kItems;
}

MainWindow::MainWindow(Program& program, stats::TableDriver& driver, menu::MenuModel& table_menu,
                       std::unique_ptr<gui::Form> form)
    : program_(program),
      driver_(driver),
      table_menu_(table_menu),
      form_(std::move(form)),
      toolbar_(form_->Get<gui::PictureBox>("工具条框")),
      banner_(form_->Get<gui::PictureBox>("广告图片框")),
      progress_bar_(form_->Get<gui::ProgressBar>("进度条1")),
      timer_(form_->Get<gui::Timer>("时钟1")),
      tips_(form_->Get<gui::BalloonTip>("气球提示框1")),
      tabs_(form_->Get<gui::TabControl>("选择夹1")),
      tables_(*form_, program, driver, table_menu),
      update_(*form_, program, driver),
      console_(*form_, program, driver, table_menu, tables_, update_),
      download_(std::make_unique<DownloadPanel>(*form_, update_, program, driver,
                                                [this] { return tables_.Showing() || console_.Filtering(); })),
      selection_(*form_) {
  download_->SetUpgradeHandler([this] { OnUpgradeMenuSelected(); });
  download_->SetOnWorkingHistoryReplaced([this] { update_.WorkingHistoryReplaced(); });
  download_->SetWorkingHistoryReshaped([this] { return update_.WorkingHistoryReshaped(); });
  download_->SetNoticeHandler([this](const std::string& notice) { tables_.ClassMembers().SetText(notice); });
}

MainWindow::~MainWindow() {
  *self_ = nullptr;
  gone_ = true;
  tables_.Close();
  // A download still in work is cut off; its thread ends without a window.
  download_.reset();
  // The embedded tool first (it is a child of the host), then the window;
  // the parts over the window go after it.
  selection_.Close();
  video_.reset();
  if (tray_menu_) ReleaseSkinMenu(tray_menu_, true);
  form_.reset();
  if (menu_icons_) ImageList_Destroy(menu_icons_);
}

std::unique_ptr<MainWindow> MainWindow::Create(Program& program, stats::TableDriver& driver,
                                               menu::MenuModel& table_menu, std::string* error) {
  std::unique_ptr<gui::Form> form = gui::Form::Create(MainWindowDecl(), nullptr, error);
  if (!form) return nullptr;
  RequireDeclared(*form, NamedControlLists());
  std::unique_ptr<MainWindow> w(new MainWindow(program, driver, table_menu, std::move(form)));
  w->builder_timer_ = std::make_unique<UiTimer>(&w->timer_);
  w->builder_progress_ = std::make_unique<UiProgress>(&w->progress_bar_);
  driver.SetTimer(w->builder_timer_.get());
  driver.SetProgress(w->builder_progress_.get());
  driver.SetEventPump([] {
    // A long build on the UI thread keeps its progress and the window painted.
    if (gui::IsUiThread()) gui::DoEvents();
  });
  w->builder_progress_->SetMaximum(stats::BuilderProgressMaximum(program.product.edition));
  w->WireEvents();
  w->Dress();
  return w;
}

void MainWindow::WireEvents() {
  timer_.On(gui::EventKind::Timer, [this](gui::Event&) { driver_.OnTableTimerTick(); });
  form_->On(gui::EventKind::Resized, [this](gui::Event&) { OnResized(); });
  form_->On(gui::EventKind::Destroying, [this](gui::Event&) { ShutDown(); });
  form_->On(gui::EventKind::Tray, [this](gui::Event& e) { OnTrayEvent(e.tray); });
  banner_.On(gui::EventKind::MouseUp, [this](gui::Event& e) {
    // Only the 3D product of the Tavrin edition has a home page behind its banner.
    if (e.button == 1 && program_.Tavrin() && program_.product.game == config::Game::kThreeD) OpenInBrowser(program_.product.home_page_address);
  });
  tables_.WireEvents(
      {.busy = [this] { return console_.Filtering(); },
       .prepare =
           [this](stats::ShowRequest& request) {
             request.reload_digit_classes =
                 stats::ShouldReloadDigitClasses(console_.TransformChecked(), console_.FixedTavChecked());
             request.group_type = console_.SelectedGroupType();
           },
       .shown =
           [this] {
             gui::Trackbar& slider = console_.ColumnSlider();
             const bool locked = console_.LockWidths().Checked();
             if (!locked) slider.SetPosition(0);
             if (slider.Position() > 0 && locked) console_.ApplyColumnWidthSlider();
             tables_.ShowOmissionValues(console_.Omission().Checked() ? 1 : 0);
           }});
  console_.WireEvents({.refuse_while_downloading = [this] { return RefuseWhileDownloading(); },
                       .closing = [this] { return shut_down_ || gone_; },
                       .accelerator_shown = [this](bool shown) { progress_bar_.SetVisible(shown); }});
  update_.WireEvents(
      {.refuse_while_downloading = [this] { return RefuseWhileDownloading(); },
       .rebuilt = [this](const stats::WorkerPause& pause, int shown) { OnUpdateRebuilt(pause, shown); }});
  tips_.On(gui::EventKind::TipQuery, [this](gui::Event& e) {
    // 提示选择框 checked: the user switched the tips off.
    e.refuse = console_.TipsOff();
  });
}

void MainWindow::Dress() {
  const HWND window = form_->Hwnd();
  std::vector<skin::core::StatusBarItem> status(3);
  background_ = program_.ResourcePicture(program_.Tavrin() ? "sj01.jpg" : "sj01zqv.jpg");
  form_->SetCaption(program_.full_name);

  // The menu's icons: 1 marks the current item, 2 the others.
  menu_icons_ = MakeIconList({res::EmbeddedPicture(res::kMenuIcons[0]), res::EmbeddedPicture(res::kMenuIcons[1]),
                              res::EmbeddedPicture(res::kMenuIcons[2])});
  const int group = table_menu_.CurrentGroup() < 0 ? 0 : table_menu_.CurrentGroup();
  for (int i = 0; i < table_menu_.ItemCount(group); ++i) table_menu_.SetItemIcon(group, i, 2);
  table_menu_.SetCurrent(0, 0);
  table_menu_.SetItemIcon(0, 0, 1);
  if (rolldown::RollDownMenu* menu = tables_.MenuControl()) menu->SetImageList(menu_icons_);
  tables_.SyncMenu();
  program_.start_steps.Mark("form and menu icons");

  status[0].width = 189;
  status[0].text = "目前的最新版本:" + program_.product.version_text;
  tables_.BuildStrip().SetPicture(program_.ResourcePicture("pro.gif"));
  tables_.BuildStrip().StopAnimation();
  skin::core::SetSkinControlOptions(true, 0, std::nullopt);

  skin::core::NineGridImage background;
  skin::core::ResetNineGridImage(background);
  skin::core::WindowSkinOptions options;
  options.caption_height = 26;
  options.framed = true;
  options.resizable = true;
  options.help_button = false;
  options.main_menu_button = false;
  options.show_caption = true;
  options.tint_below_caption = true;
  options.status_bar_height = 22;
  options.status_items = status;
  options.background = background_;
  options.background_mode = skin::core::BackgroundMode::kStretched;
  options.button_picture = &background;
  skin::core::ApplyWindowSkin(window, options);
  program_.start_steps.Mark("window skin");

  skin::core::SetSkinWindowCaptionStyle(window, DarkCaptionStyle());

  {
    tabs_skin_ = MakeSkinPanel(tabs_, {.shape = controls::PanelShape::kRoundedRectangle, .border = true, .line_colour = 0});
  }
  skin::core::SetSkinRecordOptions(window, [this](int item) {
    if (item == 1) ShowNoticeBox(form_.get(), "", "  您目前使用的是最新版本，无需更新。 ", "");
  }, std::nullopt, std::nullopt);

  program_.start_steps.Mark("caption and tabs skin");

  nav_bar_ = std::make_unique<controls::NavBarControl>();
  {
    skin::core::NineGridImage image;
    skin::core::ResetNineGridImage(image);
    controls::NavBarOptions o;
    o.page_mode = false;
    nav_bar_->Create(toolbar_.Hwnd(), 60, 65, o, image);
  }
  const std::span<const NavigationItem> navigation = Navigation();
  for (std::size_t i = 0; i < navigation.size(); ++i) {
    controls::NavButtonOptions o;
    o.style = controls::NavButtonStyle::kIconAbove;
    nav_bar_->AddButton(res::EmbeddedPicture(res::kNavigationIcons[i]), navigation[i].caption, o);
  }
  nav_bar_->SetClickHandler([this](int number) { DispatchNavigationItem(number); });
  program_.start_steps.Mark("navigation bar");

  update_.Dress(program_);

  form_->SetIcon(LoadProgramIcon());

  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  form_->Move(0, 0, sw, sh - GetTaskbarHeight() - 1);
  OnResized();
  skin::core::SetSkinWindowCloseEffect(window, static_cast<int>(skin::core::CloseEffect::kShrinkAndRestore));
  program_.start_steps.Mark("update panel, icon, layout");
}

void MainWindow::OnResized() {
  const double sw = GetSystemMetrics(SM_CXSCREEN);
  const double sh = GetSystemMetrics(SM_CYSCREEN);
  skin::core::SetSkinWindowSizeLimits(form_->Hwnd(), Cut(sw * 0.75), Cut(sh * 0.75), std::nullopt, std::nullopt);
  if (nav_bar_) nav_bar_->Redraw();
  // The skin draws the caption and the status bar inside the window.
  const int W = form_->Width();
  const int H = form_->Height();
  tabs_.Move(6, tabs_.Top(), W - 12, H - tabs_.Top() - 26);
  tables_.Fit(tabs_);
  banner_.Move(toolbar_.Width(), 30, W - toolbar_.Width() - 20, banner_.Height());
  selection_.Fit(tabs_);
}

void MainWindow::Show() {
  form_->Show();
  program_.start_steps.Mark("shown");
  // What the user does not wait for runs from the message loop, after the
  // window is shown and its first table built. A posted message comes
  // before the paints still waiting, so this is off the way to the first
  // table, not yet after its pixels.
  if (!tray_shown_) {
    tray_shown_ = true;
    gui::PostToUiThread([self = self_] {
      if (*self) (*self)->AfterFirstShow();
    });
  }
}

void MainWindow::AfterFirstShow() {
  if (gone_ || shut_down_) return;
  // The tray icon takes the system tens of milliseconds under Wine.
  form_->ShowTrayIcon(program_.full_name + "\r\n" + program_.product.version_text);
  // The 缩水 page is hidden at start. A window over this one (a notice, 关于)
  // holds the user's eye and has its own timing: then the page waits until
  // it is first shown.
  if (IsWindowEnabled(form_->Hwnd())) MakeSelectionPage();
}

void MainWindow::MakeSelectionPage() {
  if (selection_.Window() || gone_ || shut_down_) return;
  selection_.Create(program_, driver_, *form_);
  selection_.Fit(tabs_);
}

// --- Navigation and tray ------------------------------------------------------------

void MainWindow::DispatchNavigationItem(int number) {
  if (!nav_bar_) return;
  const std::string caption = nav_bar_->GetButtonCaption(number);
  for (const NavigationItem& item : Navigation()) {
    if (caption == item.caption) {
      if (item.handler) (this->*item.handler)();
      return;
    }
  }
}

bool MainWindow::RefuseWhileDownloading() {
  if (!download_->Running()) return false;
  ShowNoticeBox(form_.get(), "", "正在更新数据中，请稍候  ", "");
  return true;
}

void MainWindow::ShowTablesPage() { tabs_.SetCurrentPage(0); }

void MainWindow::ShowSelectionPage() {
  MakeSelectionPage();
  tabs_.SetCurrentPage(1);
  selection_.Show();
}

void MainWindow::ToggleConsole() {
  if (RefuseWhileDownloading()) return;
  console_.Toggle();
  update_.Panel().SetVisible(false);
}

void MainWindow::ToggleUpdatePanel() {
  if (RefuseWhileDownloading()) return;
  if (program_.Tavrin()) console_.Hide();
  update_.Toggle();
}

void MainWindow::PrintTable() {
  ReleaseCapture();
  if (gridview::GridView* grid = tables_.Grid()) grid->OpenPrintPreview();
}

void MainWindow::OpenChat() { OpenInBrowser(program_.product.chat_address); }

void MainWindow::HideToTray() {
  form_->Hide();
  form_->SetState(gui::WindowState::Minimized);
}

void MainWindow::RestoreFromTray() {
  // Hidden to the tray the window is also minimised: shown as it is, it
  // would stay a minimised strip.
  form_->SetState(gui::WindowState::Normal);
  form_->Show();
}

void MainWindow::OnTrayEvent(int type) {
  if (type == 1) {
    if (!form_->Visible()) RestoreFromTray();
  } else if (type == 3) {
    PopUpTrayMenu();
  }
}

void MainWindow::PopUpTrayMenu() {
  const HWND window = form_->Hwnd();
  if (!window) return;
  if (!tray_menu_) {
    // Drawn by the skin as the program's other menus are.
    const std::pair<const char*, std::function<void()>> items[] = {
        {"还原窗口", [this] { RestoreFromTray(); }},
        {"软件升级", [this] { OnUpgradeMenuSelected(); }},
        {"视频教程", [this] { OpenVideo(); }},
        {"软件主页", [this] { OpenInBrowser(program_.product.home_page_address); }},
        {"软件论坛", [this] { OpenInBrowser(program_.product.forum_address); }},
        {"关于与注册", [this] { ShowAbout(); }},
        {"结    束", [this] { OnExitMenuSelected(); }},
    };
    tray_menu_ = CreateSkinPopupMenu();
    if (!tray_menu_) return;
    for (const auto& [text, action] : items) {
      AddSkinMenuItem(tray_menu_, text);
      tray_actions_.push_back(action);
    }
    SetSkinMenuHandler(tray_menu_, [this](int position) {
      if (position < 1 || position > static_cast<int>(tray_actions_.size())) return;
      // A copy: "结    束" ends the window and its menu.
      const std::function<void()> action = tray_actions_[static_cast<std::size_t>(position - 1)];
      action();
    });
  }
  POINT at{};
  GetCursorPos(&at);
  // A menu of a window in the background closes only when it is in front.
  SetForegroundWindow(window);
  PopUpSkinMenu(tray_menu_, window, at.x, at.y);
  PostMessageW(window, WM_NULL, 0, 0);
}

void MainWindow::ShowAbout() { ShowAboutWindow(form_.get(), program_); }

void MainWindow::OpenVideo() {
  if (video_ && video_->IsOpen()) {
    SetForegroundWindow(video_->Form().Hwnd());
    return;
  }
  video_.reset();
  video_ = VideoWindow::Open(form_.get(), program_, video_options_);
}

void MainWindow::OnUpgradeMenuSelected() {
  // Without an updater beside it the program keeps running: ending it
  // would only leave the user without it and without an upgrade.
  if (StartUpdater(program_.run_directory)) OnExitMenuSelected();
}

void MainWindow::OnExitMenuSelected() {
  if (gui::Form* about = OpenAboutWindow()) about->Destroy();
  if (video_ && video_->IsOpen()) video_->Form().Destroy();
  if (gui::Form* notice = OpenNoticeWindow()) notice->Destroy();
  ShutDown();
}

// --- The run's preparation ---------------------------------------------------------------

void MainWindow::SetControlBalloonTips(int width) {
  for (const shell::BalloonTip& tip : shell::BalloonTipTexts(program_.product.game, width)) {
    tips_.SetTip(form_->Get(tip.control), tip.text);
  }
}

bool MainWindow::PrepareRun() {
  StepClock& steps = program_.start_steps;
  const double started = StepClock::NowMilliseconds();
  const shell::FirstActivationSettings settings =
      shell::ReadFirstActivationSettings(program_.SettingsFile(), program_.product.edition);

  driver_.SetRequestedDrawCount(settings.requested_draws);
  tables_.DrawCountBox().SetText(std::to_string(settings.requested_draws));
  driver_.SetShownDrawCount(static_cast<int>(settings::TextToWholeNumber(tables_.DrawCountBox().Text())));

  SetControlBalloonTips(shell::kBalloonTipWidth);
  // The digit classes every build reads, made here and handed to the
  // driver as a snapshot.
  stats::DigitClasses classes;
  classes.LoadCustomDigitClasses(program_.SettingsFile(), console_.SelectedGroupType());
  steps.Mark("settings");
  classes.ShuffleDigits(stats::ProcessRandomGenerator());
  // FiveDigitSetPairs is built once, on first use.
  (void)stats::FiveDigitSetPairs();
  steps.Mark("digit sets");

  std::string error;
  std::optional<shell::WorkingDatabases> working;
  {
    auto pause = driver_.PauseWorker();
    driver_.SetDigitClasses(pause, std::move(classes));
    working = shell::PrepareWorkingDatabases(pause, program_.run_directory, program_.product.game, &error);
  }
  if (!working) {
    // The run cannot go on without its working files: the user learns why
    // before it ends.
    ShowNoticeBox(form_.get(), "", "   " + error + "  ", "");
    program_.EndProcess(0);
    return false;
  }
  program_.last_issue_number = working->last_issue_number;
  steps.Mark("working databases");

  table_menu_.SetCurrent(0, 0);
  tables_.SyncMenu();
  tables_.Show(0, 0);
  steps.Mark("first table");

  update_.Restore(settings);
  if (program_.Tavrin()) {
    console_.Restore(settings);
    console_.ApplyColumnWidthSlider();
    if (settings.accelerator) {
      driver_.SetAcceleratorChecked(true);
      driver_.SetTableBuildStage(0);
      builder_timer_->SetPeriod(stats::kAcceleratorPeriodMilliseconds);
      progress_bar_.SetVisible(true);
    }
    tables_.ShowOmissionValues(settings.omission ? 1 : 0);
  }
  ApplyEditionLayout();
  steps.Mark("edition layout");
  first_activation_ms_ = StepClock::NowMilliseconds() - started;
  return true;
}

void MainWindow::ApplyEditionLayout() {
  {
    // The worker reads the menu: it must not run while the menu changes.
    auto pause = driver_.PauseWorker();
    stats::ApplyEditionMenuStates(table_menu_, program_.product.edition);
  }
  tables_.SyncMenu();

  for (std::string_view caption : shell::NavigationButtonsToCollapse(program_.product.edition)) {
    for (int number = 1; number <= nav_bar_->ButtonCount(); ++number) {
      if (nav_bar_->GetButtonCaption(number) == caption) nav_bar_->SetButtonState(number);
    }
  }
  update_.SkinButtons();
  console_.ApplyEdition(program_);
  // Zorbin: every table shown re-arms the builder; go on with it.
  if (!program_.Tavrin() || driver_.AcceleratorChecked()) builder_timer_->SetPeriod(stats::kBuiltPeriodMilliseconds);
}

// --- The history's upkeep -----------------------------------------------------------------

void MainWindow::OnUpdateRebuilt(const stats::WorkerPause& pause, int shown_records) {
  if (settings::TextToWholeNumber(tables_.DrawCountBox().Text()) > shown_records) {
    tables_.DrawCountBox().SetText(std::to_string(shown_records));
  }
  console_.ForgetFilterRun(pause);
  table_menu_.SetCurrent(0, 0);
  tables_.SyncMenu();
  stats::ResetTableCacheFolders(program_.run_directory, 1);
  tables_.Show(0, 0);
}

// --- Shut-down ---------------------------------------------------------------------------

void MainWindow::ShutDown() {
  if (shut_down_ || gone_) return;
  shut_down_ = true;
  // The download first: it may be waiting to replace a history file.
  download_->StopAndWait();
  auto pause = driver_.PauseWorker();
  // Draws added by hand and not yet kept by "返回" are the user's too.
  update_.KeepPendingChanges(pause);
  form_->RemoveTrayIcon();
  shell::CloseAndDeleteWorkingFiles(pause, program_.run_directory);
  shell::ShutdownSettings s;
  s.software_name = program_.full_name;
  s.version_text = program_.product.version_text;
  s.draw_count = shell::DrawCountToSave(tables_.DrawCountBox().Text(), driver_.RequestedDrawCount(), driver_.ShownDrawCount());
  // The 缩水 page not made yet has not changed what the file holds.
  s.show_conditions = selection_.Window() ? selection_.ShowsConditions()
                                         : shell::ReadShowConditionsSetting(program_.SettingsFile());
  if (program_.Tavrin()) {
    console_.Save(s);
    update_.Save(s);
  }
  shell::WriteShutdownSettings(program_.SettingsFile(), s, program_.product.edition);
  CloseWindowBySystemCommand(form_->Hwnd());
}

}  // namespace app
