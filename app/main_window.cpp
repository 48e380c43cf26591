// The main window: its creation and layout, the navigation bar, the tray,
// the run's preparation before it shows, the tables on screen with the
// background pre-builder, and the shut-down.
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
#include "app/window_helpers.hpp"
#include "controls/controls.hpp"
#include "filter/filter_run.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/picture.hpp"
#include "platform/gui/rolldown/rolldown.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/settings/settings.hpp"
#include "platform/win32/wide.hpp"
#include "res/embedded.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/options.hpp"
#include "skin/shell_binding.hpp"
#include "skin/skin_window.hpp"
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
      // Page 1: the tables.
      {.name = "透明标签显示", .kind = Kind::TransparentLabel, .container = "选择夹1", .left = 4, .top = 4,
       .width = 32, .height = 16, .text = "显示"},
      {.name = "编辑框1", .kind = Kind::EditBox, .container = "选择夹1", .left = 38, .top = 2, .width = 46,
       .height = 18, .text = "60"},
      {.name = "透明标签期", .kind = Kind::TransparentLabel, .container = "选择夹1", .left = 88, .top = 4,
       .width = 16, .height = 16, .text = "期"},
      {.name = "卷帘式菜单1", .kind = Kind::Custom, .container = "选择夹1", .left = 1, .top = 22, .width = 104,
       .height = 415, .class_name = "PlatformRollDownMenu"},
      {.name = "编辑框2", .kind = Kind::EditBox, .container = "选择夹1", .left = 1, .top = 439, .width = 104,
       .height = 50, .options = option::Multiline | option::ReadOnly},
      {.name = "表格1", .kind = Kind::Custom, .container = "选择夹1", .left = 110, .top = -1, .width = 500,
       .height = 365, .class_name = "PlatformGridView"},
      {.name = "表格进度图框", .kind = Kind::PictureBox, .container = "选择夹1", .left = 347, .top = 273,
       .width = 260, .height = 16, .options = option::Hidden},
      // The console (its Tavrin controls go in the other edition).
      {.name = "控制台", .kind = Kind::PictureBox, .container = "选择夹1", .left = 111, .top = 0, .width = 446,
       .height = 269, .options = option::Hidden},
      {.name = "标签1", .kind = Kind::Label, .container = "控制台", .left = 0, .top = 0, .width = 446,
       .height = 20, .text = "控  制  台"},
      {.name = "按钮7", .kind = Kind::Button, .container = "控制台", .left = 412, .top = 1, .width = 30,
       .height = 30, .text = "返回"},
      {.name = "外形框4", .kind = Kind::PictureBox, .container = "控制台", .left = 4, .top = 34, .width = 250,
       .height = 160},
      {.name = "单选框13", .kind = Kind::RadioButton, .container = "外形框4", .left = 6, .top = 4, .width = 54,
       .height = 16, .text = "全部", .options = option::Checked},
      {.name = "单选框14", .kind = Kind::RadioButton, .container = "外形框4", .left = 64, .top = 4, .width = 54,
       .height = 16, .text = "组六"},
      {.name = "单选框15", .kind = Kind::RadioButton, .container = "外形框4", .left = 122, .top = 4, .width = 54,
       .height = 16, .text = "组三"},
      {.name = "组合框7", .kind = Kind::ComboBox, .container = "外形框4", .left = 180, .top = 2, .width = 66,
       .height = 200},
      {.name = "组合框1", .kind = Kind::ComboBox, .container = "外形框4", .left = 6, .top = 28, .width = 90,
       .height = 200},
      {.name = "组合框2", .kind = Kind::ComboBox, .container = "外形框4", .left = 100, .top = 28, .width = 70,
       .height = 200, .options = option::Editable},
      {.name = "组合框3", .kind = Kind::ComboBox, .container = "外形框4", .left = 174, .top = 28, .width = 70,
       .height = 200},
      {.name = "选择框6", .kind = Kind::CheckBox, .container = "外形框4", .left = 6, .top = 58, .width = 60,
       .height = 16, .text = "再滤"},
      {.name = "组合框4", .kind = Kind::ComboBox, .container = "外形框4", .left = 6, .top = 80, .width = 90,
       .height = 200},
      {.name = "组合框5", .kind = Kind::ComboBox, .container = "外形框4", .left = 100, .top = 80, .width = 70,
       .height = 200, .options = option::Editable},
      {.name = "组合框6", .kind = Kind::ComboBox, .container = "外形框4", .left = 174, .top = 80, .width = 70,
       .height = 200},
      {.name = "选择框10", .kind = Kind::CheckBox, .container = "外形框4", .left = 6, .top = 110, .width = 60,
       .height = 16, .text = "排 除"},
      {.name = "选择框11", .kind = Kind::CheckBox, .container = "外形框4", .left = 70, .top = 110, .width = 60,
       .height = 16, .text = "排 除"},
      {.name = "按钮6", .kind = Kind::Button, .container = "外形框4", .left = 200, .top = 110, .width = 40,
       .height = 40, .text = "过滤"},
      {.name = "外形框5", .kind = Kind::PictureBox, .container = "控制台", .left = 260, .top = 34, .width = 180,
       .height = 44},
      {.name = "列宽条", .kind = Kind::Trackbar, .container = "外形框5", .left = 4, .top = 4, .width = 120,
       .height = 30},
      {.name = "锁定框", .kind = Kind::CheckBox, .container = "外形框5", .left = 128, .top = 10, .width = 48,
       .height = 16, .text = "锁定"},
      {.name = "外形框6", .kind = Kind::PictureBox, .container = "控制台", .left = 260, .top = 82, .width = 180,
       .height = 64},
      {.name = "选择框21", .kind = Kind::CheckBox, .container = "外形框6", .left = 4, .top = 4, .width = 40,
       .height = 16, .text = "1机"},
      {.name = "选择框22", .kind = Kind::CheckBox, .container = "外形框6", .left = 46, .top = 4, .width = 40,
       .height = 16, .text = "2机"},
      {.name = "选择框23", .kind = Kind::CheckBox, .container = "外形框6", .left = 88, .top = 4, .width = 40,
       .height = 16, .text = "1球"},
      {.name = "选择框24", .kind = Kind::CheckBox, .container = "外形框6", .left = 130, .top = 4, .width = 40,
       .height = 16, .text = "2球"},
      {.name = "选择框12", .kind = Kind::CheckBox, .container = "外形框6", .left = 4, .top = 24, .width = 84,
       .height = 16, .text = "合并试机号"},
      {.name = "选择框20", .kind = Kind::CheckBox, .container = "外形框6", .left = 90, .top = 24, .width = 84,
       .height = 16, .text = "只看试机号"},
      {.name = "外形框7", .kind = Kind::PictureBox, .container = "控制台", .left = 260, .top = 82, .width = 180,
       .height = 64},
      {.name = "单选框16", .kind = Kind::RadioButton, .container = "外形框7", .left = 4, .top = 4, .width = 56,
       .height = 16, .text = "排列3", .options = option::Checked},
      {.name = "单选框17", .kind = Kind::RadioButton, .container = "外形框7", .left = 62, .top = 4, .width = 56,
       .height = 16, .text = "中排3"},
      {.name = "单选框18", .kind = Kind::RadioButton, .container = "外形框7", .left = 120, .top = 4, .width = 56,
       .height = 16, .text = "后排3"},
      {.name = "单选框19", .kind = Kind::RadioButton, .container = "外形框7", .left = 4, .top = 24, .width = 56,
       .height = 16, .text = "124排3"},
      {.name = "单选框20", .kind = Kind::RadioButton, .container = "外形框7", .left = 62, .top = 24, .width = 56,
       .height = 16, .text = "125排3"},
      {.name = "单选框21", .kind = Kind::RadioButton, .container = "外形框7", .left = 120, .top = 24, .width = 56,
       .height = 16, .text = "235排3"},
      {.name = "遗漏值框", .kind = Kind::CheckBox, .container = "控制台", .left = 4, .top = 200, .width = 96,
       .height = 16, .text = "显/隐遗漏值"},
      {.name = "启用变换", .kind = Kind::CheckBox, .container = "控制台", .left = 104, .top = 200, .width = 84,
       .height = 16, .text = "启用Tavrin"},
      {.name = "提示选择框", .kind = Kind::CheckBox, .container = "控制台", .left = 4, .top = 246, .width = 180,
       .height = 16, .text = "我知道了,关闭教学提示"},
      {.name = "Tav变换钮", .kind = Kind::Button, .container = "控制台", .left = 192, .top = 196, .width = 36,
       .height = 36, .text = "变换"},
      {.name = "按钮9", .kind = Kind::Button, .container = "控制台", .left = 400, .top = 150, .width = 36,
       .height = 36, .text = "确定"},
      // The transform's own controls show while 启用变换 is checked.
      {.name = "笑钮", .kind = Kind::Button, .container = "控制台", .left = 236, .top = 200, .width = 28,
       .height = 28, .options = option::Hidden},
      {.name = "乐钮", .kind = Kind::Button, .container = "控制台", .left = 268, .top = 200, .width = 28,
       .height = 28, .options = option::Hidden},
      {.name = "顺钮", .kind = Kind::Button, .container = "控制台", .left = 300, .top = 200, .width = 28,
       .height = 28, .options = option::Hidden},
      {.name = "存组号钮", .kind = Kind::Button, .container = "控制台", .left = 332, .top = 196, .width = 36,
       .height = 36, .text = "组", .options = option::Hidden},
      {.name = "取组号钮", .kind = Kind::Button, .container = "控制台", .left = 372, .top = 196, .width = 36,
       .height = 36, .text = "组", .options = option::Hidden},
      {.name = "固定Tav数", .kind = Kind::CheckBox, .container = "控制台", .left = 104, .top = 222, .width = 96,
       .height = 16, .text = "禁用Tav类型", .options = option::Hidden},
      {.name = "组合框8", .kind = Kind::ComboBox, .container = "控制台", .left = 236, .top = 236, .width = 80,
       .height = 200, .items = {std::begin(shell::kClassChoiceItems), std::end(shell::kClassChoiceItems)},
       .options = option::Editable | option::Hidden},
      {.name = "加速器", .kind = Kind::CheckBox, .container = "控制台", .left = 320, .top = 240, .width = 96,
       .height = 16, .text = "表格加速器"},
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
      // Page 2: the selection tool's host.
      {.name = "缩水底图框", .kind = Kind::PictureBox, .container = "选择夹1", .page = 1, .left = 55, .top = 26,
       .width = 203, .height = 178},
  };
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
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = rolldown::kIconSize;
    info.bmiHeader.biHeight = -rolldown::kIconSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) continue;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < rolldown::kIconSize; ++y) {
      for (int x = 0; x < rolldown::kIconSize; ++x) {
        std::uint32_t pixel = 0;
        if (picture && x < picture->width && y < picture->height) {
          pixel = picture->frames[0].pixels[static_cast<std::size_t>(y) * picture->width + x];
        }
        out[y * rolldown::kIconSize + x] = pixel;
      }
    }
    ImageList_Add(list, bitmap, nullptr);
    DeleteObject(bitmap);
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
      {"视频教程", nullptr},  // its window comes in a later build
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
      toolbar_(form_->Get("工具条框")),
      banner_(form_->Get("广告图片框")),
      progress_bar_(form_->Get("进度条1")),
      timer_(form_->Get("时钟1")),
      tips_(form_->Get("气球提示框1")),
      tabs_(form_->Get("选择夹1")),
      draw_count_(form_->Get("编辑框1")),
      menu_box_(form_->Get("卷帘式菜单1")),
      class_members_(form_->Get("编辑框2")),
      grid_box_(form_->Get("表格1")),
      build_strip_(form_->Get("表格进度图框")),
      console_(*form_),
      update_(*form_, program, driver),
      history_options_(*form_),
      download_(std::make_unique<DownloadPanel>(*form_, program, driver,
                                                [this] { return showing_table_ || filtering_; })),
      selection_(*form_) {
  download_->SetUpgradeHandler([this] { OnUpgradeMenuSelected(); });
  download_->SetOnWorkingHistoryReplaced([this] { update_.WorkingHistoryReplaced(); });
  download_->SetWorkingHistoryReshaped([this] { return update_.WorkingHistoryReshaped(); });
}

MainWindow::~MainWindow() {
  gone_ = true;
  // A download still in work is cut off; its thread ends without a window.
  download_.reset();
  // The embedded tool first (it is a child of the host), then the window;
  // the parts over the window go after it.
  selection_.Close();
  form_.reset();
  if (menu_icons_) ImageList_Destroy(menu_icons_);
}

std::unique_ptr<MainWindow> MainWindow::Create(Program& program, stats::TableDriver& driver,
                                               menu::MenuModel& table_menu, std::string* error) {
  std::unique_ptr<gui::Form> form = gui::Form::Create(MainWindowDecl(), nullptr, error);
  if (!form) return nullptr;
  std::unique_ptr<MainWindow> w(new MainWindow(program, driver, table_menu, std::move(form)));
  w->builder_timer_ = std::make_unique<UiTimer>(&w->timer_);
  w->builder_progress_ = std::make_unique<UiProgress>(&w->progress_bar_);
  driver.SetTimer(w->builder_timer_.get());
  driver.SetProgress(w->builder_progress_.get());
  driver.SetEventPump([] {
    if (gui::IsUiThread()) gui::DoEvents();
  });
  w->builder_progress_->SetMaximum(stats::BuilderProgressMaximum(program.product.edition));
  w->WireEvents();
  w->Dress();
  return w;
}

gridview::GridView* MainWindow::Grid() const {
  return grid_box_.Exists() ? gridview::GridView::Attach(grid_box_.Hwnd()) : nullptr;
}

rolldown::RollDownMenu* MainWindow::MenuControl() const {
  return menu_box_.Exists() ? rolldown::RollDownMenu::Attach(menu_box_.Hwnd()) : nullptr;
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
  console_.Accelerator().On(gui::EventKind::Click, [this](gui::Event&) { OnAcceleratorClicked(); });
  console_.Omission().On(gui::EventKind::Click,
                         [this](gui::Event&) { ShowOmissionValues(console_.Omission().Checked() ? 1 : 0); });
  console_.ColumnSlider().On(gui::EventKind::PositionChanged, [this](gui::Event&) { ApplyColumnWidthSlider(); });
  console_.FilterButton().On(gui::EventKind::Click, [this](gui::Event&) { OnFilterButtonClicked(); });
  console_.TransformButton().On(gui::EventKind::Click, [this](gui::Event&) { OnClassTransformClicked(); });
  console_.TransformBox().On(gui::EventKind::Click, [this](gui::Event&) { OnEnableTransformClicked(); });
  history_options_.ConfirmButton().On(gui::EventKind::Click, [this](gui::Event&) { OnApplyHistoryOptionsClicked(); });
  draw_count_.On(gui::EventKind::KeyUp, [this](gui::Event& e) { OnDrawCountKeyReleased(e.key); });
  update_.WireEvents(
      {.refuse_while_downloading = [this] { return RefuseWhileDownloading(); },
       .rebuilt = [this](const stats::WorkerPause& pause, int shown) { OnUpdateRebuilt(pause, shown); }});
  console_.TransformButton().On(gui::EventKind::RightClick, [this](gui::Event&) { OnClassTransformRightClicked(); });
  for (const auto& [button, key] : {std::pair{&console_.SmileButton(), stats::kCustomClassAKey},
                                    std::pair{&console_.JoyButton(), stats::kCustomClassBKey},
                                    std::pair{&console_.SmoothButton(), stats::kCustomClassCKey}}) {
    button->On(gui::EventKind::Click, [this, key](gui::Event&) { OnClassButtonClicked(key); });
    button->On(gui::EventKind::RightClick, [this, key](gui::Event&) { OnClassButtonRightClicked(key); });
  }
  console_.StoreGroupButton().On(gui::EventKind::Click, [this](gui::Event&) { OnSaveGroupNumberClicked(); });
  console_.StoreGroupButton().On(gui::EventKind::RightClick,
                                 [this](gui::Event&) { OnSaveGroupNumberRightClicked(); });
  console_.FetchGroupButton().On(gui::EventKind::Click, [this](gui::Event&) { OnLoadGroupNumbersClicked(); });
  for (gui::Control* type : console_.NumberTypeButtons()) {
    type->On(gui::EventKind::Click, [this](gui::Event&) { OnNumberTypeClicked(); });
  }
  tips_.On(gui::EventKind::TipQuery, [this](gui::Event& e) {
    // 提示选择框 checked: the user switched the tips off.
    e.refuse = console_.TipsOff();
  });
  if (rolldown::RollDownMenu* menu = MenuControl()) {
    menu->SetDisabledItemsClickable(true);
    menu->SetOnItemClicked([this](int group, int item) {
      table_menu_.SetCurrent(group, item);
      OnTableMenuItemClicked(group, item);
    });
    menu->SetOnGroupOpened([this](int group) {
      // The opened group's items all show as not selected at once, its
      // first item current; no table is built.
      for (int i = 0; i < table_menu_.ItemCount(group); ++i) table_menu_.SetItemIcon(group, i, 2);
      if (rolldown::RollDownMenu* control = MenuControl()) {
        table_menu_.SetCurrent(group, control->Model().CurrentItem());
      }
      SyncMenuControl();
      // The class tables' group lists its classes.
      if (program_.Tavrin()) class_members_.SetText(ClassListing(group, 0));
    });
  }
  if (gridview::GridView* grid = Grid()) {
    grid->SetOnCellDoubleClicked([this](int, int) { OnTableDoubleClicked(); });
  }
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
  if (rolldown::RollDownMenu* menu = MenuControl()) menu->SetImageList(menu_icons_);
  SyncMenuControl();
  program_.start_steps.Mark("form and menu icons");

  status[0].width = 189;
  status[0].text = "目前的最新版本:" + program_.product.version_text;
  build_strip_.SetPicture(program_.ResourcePicture("pro.gif"));
  build_strip_.StopAnimation();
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
    controls::SkinPanelOptions o;
    o.nine_grid_background = 1;
    o.option3 = 1;
    o.option4 = 0;
    tabs_skin_ = MakeSkinPanel(tabs_, o);
  }
  skin::core::SetSkinRecordOptions(window, [this](int item) {
    if (item == 1) ShowNoticeBox(form_.get(), "", "  您目前使用的是最新版本，无需更新。 ", "");
  }, std::nullopt, std::nullopt);

  program_.start_steps.Mark("caption and tabs skin");
  selection_.Create(program_, driver_, *form_);
  program_.start_steps.Mark("selection page");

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
    o.checked = true;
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
  grid_box_.Move(menu_box_.Left() + menu_box_.Width() + 1, draw_count_.Top(), tabs_.Width() - menu_box_.Width() - 5,
                 tabs_.Height() - 4);
  class_members_.Move(class_members_.Left(), class_members_.Top(), class_members_.Width(),
                      tabs_.Height() - class_members_.Top());
  build_strip_.Move(grid_box_.Left(), grid_box_.Height() - build_strip_.Height(), grid_box_.Width(),
                    build_strip_.Height());
  banner_.Move(toolbar_.Width(), 30, W - toolbar_.Width() - 20, banner_.Height());
  selection_.Fit(tabs_);
}

void MainWindow::Show() {
  form_->Show();
  program_.start_steps.Mark("shown");
  // The tray icon after the window: the icon takes the system tens of
  // milliseconds under Wine, which the user should not wait for the table.
  if (!tray_shown_) {
    tray_shown_ = true;
    form_->ShowTrayIcon(program_.full_name + "\r\n" + program_.product.version_text);
    program_.start_steps.Mark("tray icon");
  }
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
  if (gridview::GridView* grid = Grid()) grid->OpenPrintPreview();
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
    form_->PopupMenu({
        {"还原窗口", [this] { RestoreFromTray(); }},
        {"软件升级", [this] { OnUpgradeMenuSelected(); }},
        {"视频教程", [] {}},
        {"软件主页", [this] { OpenInBrowser(program_.product.home_page_address); }},
        {"软件论坛", [this] { OpenInBrowser(program_.product.forum_address); }},
        {"关于与注册", [this] { ShowAbout(); }},
        {"结    束", [this] { OnExitMenuSelected(); }},
    });
  }
}

void MainWindow::ShowAbout() { ShowAboutWindow(form_.get(), program_); }

void MainWindow::OnUpgradeMenuSelected() {
  // Without an updater beside it the program keeps running: ending it
  // would only leave the user without it and without an upgrade.
  if (StartUpdater(program_.run_directory)) OnExitMenuSelected();
}

void MainWindow::OnExitMenuSelected() {
  if (gui::Form* about = OpenAboutWindow()) about->Destroy();
  if (gui::Form* notice = OpenNoticeWindow()) notice->Destroy();
  ShutDown();
}

// --- The run's preparation ---------------------------------------------------------------

void MainWindow::SetControlBalloonTips(int width) {
  for (const shell::BalloonTip& tip : shell::BalloonTipTexts(program_.product.game, width)) {
    if (gui::Control* target = form_->Find(tip.control)) tips_.SetTip(*target, tip.text);
  }
}

bool MainWindow::PrepareRun() {
  StepClock& steps = program_.start_steps;
  const double started = StepClock::NowMilliseconds();
  const shell::FirstActivationSettings settings =
      shell::ReadFirstActivationSettings(program_.SettingsFile(), program_.product.edition);

  driver_.SetRequestedDrawCount(settings.requested_draws);
  draw_count_.SetText(std::to_string(settings.requested_draws));
  driver_.SetShownDrawCount(static_cast<int>(settings::TextToWholeNumber(draw_count_.Text())));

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
  SyncMenuControl();
  OnTableMenuItemClicked(0, 0);
  steps.Mark("first table");

  update_.Restore(settings);
  if (program_.Tavrin()) {
    console_.Restore(settings);
    ApplyColumnWidthSlider();
    if (settings.accelerator) {
      driver_.SetAcceleratorChecked(true);
      driver_.SetTableBuildStage(0);
      builder_timer_->SetPeriod(stats::kAcceleratorPeriodMilliseconds);
      progress_bar_.SetVisible(true);
    }
    ShowOmissionValues(settings.omission ? 1 : 0);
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
  SyncMenuControl();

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

void MainWindow::OnAcceleratorClicked() {
  gui::Control& box = console_.Accelerator();
  const bool shown = driver_.OnTableAcceleratorClicked(box.Checked());
  if (shown != box.Checked()) box.SetChecked(shown);
  progress_bar_.SetVisible(shown);
}

void MainWindow::ApplyColumnWidthSlider() {
  gridview::GridView* grid = Grid();
  if (!grid) return;
  const std::vector<int> widths = shown_column_widths_;
  const int position = console_.ColumnSlider().Position();
  grid->Edit([&](grid::GridModel& m) { stats::ApplyColumnWidthSlider(m, widths, position); });
}

// --- Tables on screen ------------------------------------------------------------------

void MainWindow::SyncMenuControl() {
  rolldown::RollDownMenu* control = MenuControl();
  if (!control) return;
  menu::MenuModel copy = table_menu_;
  copy.SetOpenGroup(control->Model().OpenGroup() < copy.GroupCount() ? control->Model().OpenGroup()
                                                                     : copy.CurrentGroup());
  control->SetModel(std::move(copy));
}

void MainWindow::SetTablePointers(HCURSOR menu_pointer, HCURSOR grid_pointer) {
  if (rolldown::RollDownMenu* menu = MenuControl()) menu->SetPointer(menu_pointer);
  if (gridview::GridView* grid = Grid()) grid->SetPointer(grid_pointer);
}

void MainWindow::OnTableMenuItemClicked(int group, int item) {
  // A click while a table is being shown (the events run meanwhile) waits
  // for nothing: the table in work is shown first. A filter run rewrites
  // the files a table reads: it redraws the current table itself.
  if (showing_table_ || filtering_ || gone_) return;
  showing_table_ = true;
  click_steps_.Start();
  gridview::GridView* grid = Grid();

  SetTablePointers(LoadCursorW(nullptr, IDC_WAIT), LoadCursorW(nullptr, IDC_WAIT));
  gui::DoEvents();
  click_steps_.Mark("wait pointer");

  stats::ShowRequest request;
  request.reload_digit_classes =
      stats::ShouldReloadDigitClasses(console_.TransformChecked(), console_.FixedTavChecked());
  request.group_type = console_.SelectedGroupType();
  request.building = [this](bool on) {
    build_strip_.SetVisible(on);
    if (on) {
      build_strip_.PlayAnimation();
      // The strip is on screen before the build holds the thread.
      gui::DoEvents();
    } else {
      // What lay under the strip is painted with the table that follows,
      // not once more with the one it replaces.
      build_strip_.StopAnimation();
    }
  };

  // Only a table the driver shows replaces the grid's model: start empty
  // instead of copying the table on screen.
  grid::GridModel shown;
  const stats::ShowOutcome outcome = driver_.OnTableMenuItemClicked(group, item, shown, request);
  click_steps_.Mark("table from the driver");
  SyncMenuControl();
  click_steps_.Mark("menu");
  const auto done = [&] {
    SetTablePointers(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_ARROW));
    showing_table_ = false;
  };
  if (outcome.result == stats::ShowResult::kIgnored || outcome.result == stats::ShowResult::kNotInMenu) {
    done();
    return;
  }
  if (!outcome.draw_count_text.empty()) draw_count_.SetText(outcome.draw_count_text);
  if (outcome.result == stats::ShowResult::kNoRecords) {
    done();
    ShowNoticeBox(form_.get(), "", outcome.notice, "");
    return;
  }
  if (grid && (outcome.result == stats::ShowResult::kShownFromCache || outcome.result == stats::ShowResult::kBuilt)) {
    grid->SetModel(std::move(shown));
    const grid::GridModel& m = grid->Model();
    if (m.RowCount() > 0 && m.ColumnCount() > 1) grid->SetCurrentCell(m.RowCount() - 1, 1);
    click_steps_.Mark("grid");
    shown_column_widths_ = outcome.column_widths;
    if (program_.Tavrin()) {
      gui::Control& slider = console_.ColumnSlider();
      const bool locked = console_.LockWidths().Checked();
      if (!locked) slider.SetPosition(0);
      if (slider.Position() > 0 && locked) ApplyColumnWidthSlider();
      ShowOmissionValues(console_.Omission().Checked() ? 1 : 0);
    }
  }
  SetTablePointers(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_ARROW));
  class_members_.SetText(outcome.class_members_text);
  click_steps_.Mark("pointers and members");
  showing_table_ = false;
  // A table that could not be built because it is too large says so; the
  // grid keeps the table it showed.
  if (!outcome.notice.empty()) ShowNoticeBox(form_.get(), "", outcome.notice, "");
}

void MainWindow::OnTableDoubleClicked() { ShowOmissionValues(driver_.OnTableDoubleClicked()); }

int MainWindow::ShowOmissionValues(int mode) {
  gridview::GridView* grid = Grid();
  if (!grid) return mode == 1 ? 1 : 0;
  int result = 0;
  const int shown = driver_.ShownDrawCount();
  grid->Edit([&](grid::GridModel& m) { result = stats::ShowOmissionValues(m, mode, shown); });
  return result;
}

// --- The condition filter ----------------------------------------------------------

void MainWindow::OnFilterButtonClicked(bool from_transform) {
  // A table in work reads the very files the run rewrites (its build lets
  // events run, a click among them): the click is not taken.
  if (!program_.Tavrin() || showing_table_ || filtering_ || gone_) return;
  // A data download (a later build) replaces the working history the run
  // selects from: no run while one is in work.
  if (RefuseWhileDownloading()) return;
  if (driver_.RefuseQuickRepeat()) return;
  filtering_ = true;
  gui::Control& button = console_.FilterButton();
  button.SetPointer(gui::Pointer::Wait);
  gui::DoEvents();
  // The run and the redraw share the record database with the table
  // worker: it stays stopped until the current table is on screen again.
  std::optional<stats::WorkerPause> pause;
  pause.emplace(driver_.PauseWorker());
  // The events that ran meanwhile may have ended the program: its working
  // files are gone.
  if (shut_down_ || gone_) {
    filtering_ = false;
    button.SetPointer(gui::Pointer::Default);
    return;
  }
  const filter::FilterChoices choices = console_.FilterChoices();
  const fs::path& run = program_.run_directory;
  std::string notice;
  stats::DigitClasses classes = driver_.GetDigitClasses();
  // A transform step has just put its group in force: the next step goes
  // on from it.
  if (!from_transform) classes.SetTransformGroupNumber(0);
  if (stats::ShouldReloadDigitClasses(console_.TransformChecked(), console_.FixedTavChecked())) {
    classes.LoadCustomDigitClasses(program_.SettingsFile(), console_.SelectedGroupType());
  }
  const filter::TableMenuUpdate menu_update = filter::UpdateTableMenuForFilter(choices);
  const filter::FilterRunResult result = filter::RunFilter(
      *pause, {.run_dir = run, .password = driver_.Settings().database_password, .choices = choices, .classes = classes});
  if (!result.ok) {
    // The shown history and pool are those of the last run: so stay the
    // menu, the classes, the tables' choices and every cached table.
    pause.reset();
    filtering_ = false;
    button.SetPointer(gui::Pointer::Default);
    ShowNoticeBox(form_.get(), "", result.error, "");
    return;
  }
  driver_.SetDigitClasses(*pause, std::move(classes));
  driver_.SetFilterChoices(*pause, shell::FilterChoicesSnapshotOf(choices));
  driver_.SetStage1Choice(*pause, shell::Stage1ChoiceOf(choices));
  custom_class_criterion_ = menu_update.custom_class_criterion;
  shell::ApplyTableMenuUpdate(table_menu_, menu_update);
  draw_count_.SetText(
      stats::DrawCountText(stats::ComputeShownWindow(result.history_count, driver_.RequestedDrawCount())));
  // Every cached table was built from the data before the run.
  if (!stats::ResetTableCacheFolders(run, 1)) {
    notice = "表格缓存无法清除，部分表格可能仍按过滤前的数据显示。  ";
  }
  driver_.SetTableBuildStage(0);
  // A disabled table is never shown by a run: item 0 of its group instead.
  const int group = table_menu_.CurrentGroup();
  if (table_menu_.IsItemDisabled(group, table_menu_.CurrentItem())) table_menu_.SetCurrent(group, 0);
  SyncMenuControl();
  filtering_ = false;
  OnTableMenuItemClicked(table_menu_.CurrentGroup(), table_menu_.CurrentItem());
  pause.reset();
  button.SetPointer(gui::Pointer::Default);
  for (const std::string& line : result.notices) notice += (notice.empty() ? "" : "\r\n") + line;
  if (!notice.empty()) ShowNoticeBox(form_.get(), "", notice, "");
}

void MainWindow::OnClassTransformClicked() {
  if (!program_.Tavrin() || !console_.TransformChecked() || showing_table_ || filtering_ || gone_) return;
  // A typed group outside 1-41 is refused before anything changes.
  const shell::TransformGroupChoice choice =
      shell::ChooseTransformGroup(console_.TransformGroupBox().Text(), driver_.GetDigitClasses().TransformGroupNumber());
  if (!choice.notice.empty()) {
    ShowNoticeBox(form_.get(), "", choice.notice, "");
    return;
  }
  gui::Control& button = console_.TransformButton();
  button.SetPointer(gui::Pointer::Wait);
  gui::DoEvents();
  // A step shows the class tables: from any other group it opens the first.
  if (table_menu_.CurrentGroup() < stats::kClassTableGroup) {
    table_menu_.SetCurrent(stats::kClassTableGroup, 0);
    SyncMenuControl();
  }
  int group_index = 0;
  {
    const stats::WorkerPause pause = driver_.PauseWorker();
    stats::DigitClasses classes = driver_.GetDigitClasses();
    // The transform follows 启用变换, which is checked here.
    classes.SetTransformMode(1);
    classes.ShuffleDigits(stats::ProcessRandomGenerator());
    classes.SetTransformGroupNumber(choice.number);
    classes.SetTransformGroupIndex(choice.number - 1);
    group_index = classes.TransformGroupIndex();
    driver_.SetDigitClasses(pause, std::move(classes));
    // The criteria over the classes are tested again with the new ones;
    // otherwise only the class tables change.
    if (!custom_class_criterion_) stats::ResetTableCacheFolders(program_.run_directory, 2);
  }
  if (custom_class_criterion_) {
    OnFilterButtonClicked(true);
  } else {
    OnTableMenuItemClicked(table_menu_.CurrentGroup(), table_menu_.CurrentItem());
  }
  if (table_menu_.CurrentGroup() == stats::kClassTableGroup) {
    class_members_.AppendText("\r\nTavrin第 " + std::to_string(group_index + 1) + " 组");
  }
  console_.TransformGroupBox().SetText("");
  button.SetPointer(gui::Pointer::Default);
}

void MainWindow::OnEnableTransformClicked() {
  gui::Control& box = console_.TransformBox();
  // Within a second of a table display the click is undone.
  if (driver_.RefuseQuickRepeat()) {
    box.SetChecked(!box.Checked());
    return;
  }
  const bool on = box.Checked();
  if (on) {
    // Nothing is redrawn until the first step.
    {
      const stats::WorkerPause pause = driver_.PauseWorker();
      stats::DigitClasses classes = driver_.GetDigitClasses();
      classes.SetTransformMode(1);
      // Handing over other classes clears the class tables' cache.
      driver_.SetDigitClasses(pause, std::move(classes));
    }
    class_members_.SetText("");
    console_.ShowTransformControls(true);
    return;
  }
  box.SetPointer(gui::Pointer::Wait);
  gui::DoEvents();
  console_.ShowTransformControls(false);
  {
    const stats::WorkerPause pause = driver_.PauseWorker();
    stats::DigitClasses classes = driver_.GetDigitClasses();
    classes.SetTransformMode(0);
    if (stats::ShouldReloadDigitClasses(false, console_.FixedTavChecked())) {
      classes.LoadCustomDigitClasses(program_.SettingsFile(), console_.SelectedGroupType());
    }
    driver_.SetDigitClasses(pause, std::move(classes));
  }
  OnTableMenuItemClicked(table_menu_.CurrentGroup(), table_menu_.CurrentItem());
  class_members_.SetText(ClassListing(table_menu_.CurrentGroup(), table_menu_.CurrentItem()));
  box.SetPointer(gui::Pointer::Default);
}

void MainWindow::OnClassTransformRightClicked() {
  if (!program_.Tavrin()) return;
  const stats::WorkerPause pause = driver_.PauseWorker();
  stats::DigitClasses classes = driver_.GetDigitClasses();
  classes.SetTransformGroupIndex(0);
  driver_.SetDigitClasses(pause, std::move(classes));
}

std::string MainWindow::ClassSection() const { return stats::CustomClassSection(console_.SelectedGroupType()); }

std::string MainWindow::CurrentGroupListKey() const {
  if (table_menu_.CurrentGroup() != stats::kClassTableGroup) return {};
  return shell::GroupListKey(table_menu_.ItemText(stats::kClassTableGroup, table_menu_.CurrentItem()));
}

void MainWindow::WriteClassSetting(std::string_view key, std::string_view value) {
  if (!settings::WriteSetting(program_.SettingsFile(), ClassSection(), key, value)) {
    ShowNoticeBox(form_.get(), "", "设置文件 user.ini 无法写入，未能保存。  ", "");
  }
}

std::string MainWindow::ClassListing(int group, int item) const {
  if (group != stats::kClassTableGroup) return {};
  return stats::ClassMembersText(driver_.GetDigitClasses(), group, item == 1 ? 1 : 0);
}

void MainWindow::OnClassButtonClicked(std::string_view key) {
  if (!program_.Tavrin() || table_menu_.CurrentGroup() != stats::kClassTableGroup) return;
  const std::string chosen = console_.ChosenClassItem();
  // The class in force now: in transform mode the current group's set.
  const std::string digits(stats::GetClassDigits(driver_.GetDigitClasses(), shell::ClassSourceLabel(key, chosen)));
  console_.ClearClassChoice();
  // A class loaded from fewer pieces lists fewer digits: storing it would
  // only pass the damage on.
  if (!shell::IsStorableClassText(digits)) {
    ShowNoticeBox(form_.get(), "", "这个分类不是五个数字，没有保存。  ", "");
    return;
  }
  WriteClassSetting(key, digits);
}

void MainWindow::OnClassButtonRightClicked(std::string_view key) {
  if (!program_.Tavrin() || table_menu_.CurrentGroup() != stats::kClassTableGroup) return;
  WriteClassSetting(key, shell::DefaultClassText(key));
}

void MainWindow::OnSaveGroupNumberClicked() {
  const std::string key = CurrentGroupListKey();
  if (!program_.Tavrin() || key.empty()) return;
  const std::string list = settings::ReadSetting(program_.SettingsFile(), ClassSection(), key, "");
  if (const std::optional<std::string> stored =
          shell::ListWithGroupIndex(list, driver_.GetDigitClasses().TransformGroupIndex())) {
    WriteClassSetting(key, *stored);
  }
}

void MainWindow::OnSaveGroupNumberRightClicked() {
  const std::string key = CurrentGroupListKey();
  if (!program_.Tavrin() || key.empty()) return;
  WriteClassSetting(key, "");
}

void MainWindow::OnLoadGroupNumbersClicked() {
  const std::string key = CurrentGroupListKey();
  if (!program_.Tavrin() || key.empty()) return;
  const shell::StoredGroupTake take = shell::TakeNextStoredGroup(
      settings::ReadSetting(program_.SettingsFile(), ClassSection(), key, ""), group_list_position_);
  group_list_position_ = take.position;
  if (!take.group_number) return;
  gui::Control& button = console_.FetchGroupButton();
  button.SetPointer(gui::Pointer::Wait);
  gui::DoEvents();
  {
    // The step adds 1: the stored index comes back into force.
    const stats::WorkerPause pause = driver_.PauseWorker();
    stats::DigitClasses classes = driver_.GetDigitClasses();
    classes.SetTransformGroupNumber(*take.group_number);
    driver_.SetDigitClasses(pause, std::move(classes));
  }
  OnClassTransformClicked();
  button.SetPointer(gui::Pointer::Default);
}

void MainWindow::OnNumberTypeClicked() {
  group_list_position_ = 0;
  // The new type's classes come with the next class table or filter run.
  const stats::WorkerPause pause = driver_.PauseWorker();
  stats::DigitClasses classes = driver_.GetDigitClasses();
  classes.SetTransformGroupNumber(0);
  driver_.SetDigitClasses(pause, std::move(classes));
}

// --- The history's upkeep -----------------------------------------------------------------

void MainWindow::ForgetFilterRun(const stats::WorkerPause& pause) {
  if (!program_.Tavrin()) return;
  console_.ResetFilter();
  const filter::FilterChoices choices = console_.FilterChoices();
  driver_.SetFilterChoices(pause, shell::FilterChoicesSnapshotOf(choices));
  driver_.SetStage1Choice(pause, shell::Stage1ChoiceOf(choices));
  // The tables only a filter run makes meaningful go with it.
  const filter::TableMenuUpdate menu_update = filter::UpdateTableMenuForFilter(choices);
  custom_class_criterion_ = menu_update.custom_class_criterion;
  shell::ApplyTableMenuUpdate(table_menu_, menu_update);
  SyncMenuControl();
}

void MainWindow::OnUpdateRebuilt(const stats::WorkerPause& pause, int shown_records) {
  if (settings::TextToWholeNumber(draw_count_.Text()) > shown_records) {
    draw_count_.SetText(std::to_string(shown_records));
  }
  ForgetFilterRun(pause);
  table_menu_.SetCurrent(0, 0);
  SyncMenuControl();
  stats::ResetTableCacheFolders(program_.run_directory, 1);
  OnTableMenuItemClicked(0, 0);
}

void MainWindow::OnDrawCountKeyReleased(int key) {
  if (showing_table_ || filtering_ || gone_) return;
  if (driver_.RefuseQuickRepeat()) return;
  draw_count_.SetPointer(gui::Pointer::Wait);
  gui::DoEvents();
  {
    const stats::WorkerPause pause = driver_.PauseWorker();
    if (key == VK_RETURN) {
      // A negative count would leave the table fewer rows than its summary
      // rows need: it counts as none.
      const long long typed = settings::TextToWholeNumber(draw_count_.Text());
      driver_.SetRequestedDrawCount(static_cast<int>(std::clamp<long long>(typed, 0, 1'000'000'000)));
      stats::ResetTableCacheFolders(program_.run_directory, 1);
      driver_.SetTableBuildStage(0);
    }
  }
  if (key == VK_RETURN) OnTableMenuItemClicked(table_menu_.CurrentGroup(), table_menu_.CurrentItem());
  draw_count_.SetPointer(gui::Pointer::Default);
  gui::DoEvents();
}

void MainWindow::OnApplyHistoryOptionsClicked() {
  if (!program_.Tavrin() || showing_table_ || filtering_ || gone_) return;
  // The download replaces the very working history this rebuilds.
  if (RefuseWhileDownloading()) return;
  if (driver_.RefuseQuickRepeat()) return;
  gui::Control& button = history_options_.ConfirmButton();
  button.SetPointer(gui::Pointer::Wait);
  std::optional<stats::WorkerPause> pause;
  pause.emplace(driver_.PauseWorker());
  // Draws added or downloaded and not yet kept would be dropped by a
  // rebuild from the kept history: they are kept first.
  if (!update_.KeepPendingChanges(*pause)) {
    pause.reset();
    button.SetPointer(gui::Pointer::Default);
    ShowNoticeBox(form_.get(), "", "   无法保存新添加的数据，请先点击更新面板的<返回>。  ", "");
    return;
  }
  const fs::path& run = program_.run_directory;
  bool reshaped = update_.WorkingHistoryReshaped();
  shell::RebuildResult result;
  if (program_.product.game == config::Game::kThreeD) {
    result = shell::RebuildWithHistoryOptions(*pause, run, history_options_.Options3d(), &reshaped);
  } else {
    result = shell::RebuildWithPickThreeSource(*pause, run, history_options_.PickThreeSource(), &reshaped);
  }
  update_.SetWorkingHistoryReshaped(reshaped);
  if (result.failed_step != shell::RebuildStep::kNothingChosen) {
    // The rebuilt shown history and pool hold no filter result.
    ForgetFilterRun(*pause);
    stats::ResetTableCacheFolders(run, 1);
    console_.Panel().Redraw();
    pause.reset();
    OnTableMenuItemClicked(table_menu_.CurrentGroup(), table_menu_.CurrentItem());
  }
  pause.reset();
  button.SetPointer(gui::Pointer::Default);
  if (!result.ok) ShowNoticeBox(form_.get(), "", result.error, "");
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
  s.draw_count = shell::DrawCountToSave(draw_count_.Text(), driver_.RequestedDrawCount(), driver_.ShownDrawCount());
  s.show_conditions = selection_.ShowsConditions();
  if (program_.Tavrin()) {
    console_.Save(s);
    update_.Save(s);
  }
  shell::WriteShutdownSettings(program_.SettingsFile(), s, program_.product.edition);
  CloseWindowBySystemCommand(form_->Hwnd());
}

}  // namespace app
