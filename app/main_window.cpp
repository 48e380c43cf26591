// The main window: its creation and layout, the navigation bar, the tray,
// the first activation that prepares the run, the tables on screen with
// the background pre-builder, and the shut-down.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

#include "app/core/balloon_tips.hpp"
#include "app/core/edition_layout.hpp"
#include "app/core/user_settings.hpp"
#include "app/core/working_files.hpp"
#include "app/builder_ui.hpp"
#include "app/notice_box.hpp"
#include "app/shell.hpp"
#include "controls/controls.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/picture.hpp"
#include "platform/gui/rolldown/rolldown.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/settings/settings.hpp"
#include "platform/win32/wide.hpp"
#include "res/embedded.hpp"
#include "selection/selection_tool.hpp"
#include "skin/skin.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/driver/table_dispatch.hpp"
#include "stats/driver/table_display.hpp"
#include "stats/driver/table_driver.hpp"
#include "stats/core/random.hpp"

namespace app {
namespace fs = std::filesystem;
using gui::Kind;
namespace option = gui::option;

namespace {

constexpr const char* kTrue = "真";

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
       .height = 200, .items = {"期数连续", "奇期数", "偶期数"}},
      {.name = "组合框1", .kind = Kind::ComboBox, .container = "外形框4", .left = 6, .top = 28, .width = 90,
       .height = 200},
      {.name = "组合框2", .kind = Kind::ComboBox, .container = "外形框4", .left = 100, .top = 28, .width = 70,
       .height = 200},
      {.name = "组合框3", .kind = Kind::ComboBox, .container = "外形框4", .left = 174, .top = 28, .width = 70,
       .height = 200},
      {.name = "选择框6", .kind = Kind::CheckBox, .container = "外形框4", .left = 6, .top = 58, .width = 60,
       .height = 16, .text = "再滤"},
      {.name = "组合框4", .kind = Kind::ComboBox, .container = "外形框4", .left = 6, .top = 80, .width = 90,
       .height = 200},
      {.name = "组合框5", .kind = Kind::ComboBox, .container = "外形框4", .left = 100, .top = 80, .width = 70,
       .height = 200},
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
      {.name = "笑钮", .kind = Kind::Button, .container = "控制台", .left = 236, .top = 200, .width = 28,
       .height = 28},
      {.name = "乐钮", .kind = Kind::Button, .container = "控制台", .left = 268, .top = 200, .width = 28,
       .height = 28},
      {.name = "顺钮", .kind = Kind::Button, .container = "控制台", .left = 300, .top = 200, .width = 28,
       .height = 28},
      {.name = "存组号钮", .kind = Kind::Button, .container = "控制台", .left = 332, .top = 196, .width = 36,
       .height = 36, .text = "组"},
      {.name = "取组号钮", .kind = Kind::Button, .container = "控制台", .left = 372, .top = 196, .width = 36,
       .height = 36, .text = "组"},
      {.name = "固定Tav数", .kind = Kind::CheckBox, .container = "控制台", .left = 104, .top = 222, .width = 96,
       .height = 16, .text = "禁用Tav类型", .options = option::Hidden},
      {.name = "组合框8", .kind = Kind::ComboBox, .container = "控制台", .left = 236, .top = 236, .width = 80,
       .height = 200, .items = {"顺利"}},
      {.name = "加速器", .kind = Kind::CheckBox, .container = "控制台", .left = 320, .top = 240, .width = 96,
       .height = 16, .text = "表格加速器"},
      // The data-update panel.
      {.name = "更新框", .kind = Kind::PictureBox, .container = "选择夹1", .left = 225, .top = 303, .width = 267,
       .height = 188, .options = option::Hidden},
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

void CloseWindowBySystemCommand(HWND window) {
  if (window) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

int Cut(double v) { return static_cast<int>(std::trunc(v)); }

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

void OpenInBrowser(const std::string& address) {
  // Only web addresses: the address is configuration, never a command.
  if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) return;
  ShellExecuteW(nullptr, L"open", win32::Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

Shell::~Shell() {
  driver_.reset();  // the worker ends before the windows go
  selection_window_.reset();
  main_window_.reset();
  start_window_.reset();
  if (menu_icons_) ImageList_Destroy(menu_icons_);
  recorddb::CloseAllDatabases();
  if (lock_file_ != INVALID_HANDLE_VALUE) CloseHandle(lock_file_);
}

// --- Creation -----------------------------------------------------------------------

void EmbedSelectionToolWindow(HWND host, HWND child, int x, int y, std::optional<int> width = std::nullopt,
                              std::optional<int> height = std::nullopt) {
  if (!host || !child) return;
  SetParent(child, host);
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD;
  if (wanted != style) SetWindowLongPtrW(child, GWL_STYLE, wanted);
  RECT r{};
  GetWindowRect(child, &r);
  MoveWindow(child, x, y, width.value_or(r.right - r.left), height.value_or(r.bottom - r.top), TRUE);
  RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

int GetTaskbarHeight() {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return GetSystemMetrics(SM_CYSCREEN) - work.bottom;
}

void Shell::LoadMainWindow() {
  std::string error;
  main_window_ = gui::Form::Create(MainWindowDecl(), nullptr, &error);
  if (!main_window_) {
    ShowNoticeBox(start_window_.get(), "", "  主窗口无法建立：" + error + "  ", "");
    return;
  }
  gui::Form& w = *main_window_;

  stats::BuildTableMenu(table_menu_);
  stats::DriverSettings settings;
  settings.run_directory = run_directory_;
  settings.edition = product_.edition_word;
  settings.database_password = config::BuildDatabasePassword();
  driver_ = std::make_unique<stats::TableDriver>(std::move(settings), stats::StandardTableDispatch(), table_menu_);
  timer_ = std::make_unique<UiTimer>(w.Find("时钟1"));
  progress_ = std::make_unique<UiProgress>(w.Find("进度条1"));
  driver_->SetTimer(timer_.get());
  driver_->SetProgress(progress_.get());
  driver_->SetEventPump([] {
    if (gui::IsUiThread()) gui::DoEvents();
  });
  progress_->SetMaximum(stats::BuilderProgressMaximum(product_.edition_word));

  w.Get("时钟1").On(gui::EventKind::Timer, [this](gui::Event&) { driver_->OnTableTimerTick(); });
  w.On(gui::EventKind::Resized, [this](gui::Event&) { OnMainWindowResized(); });
  w.On(gui::EventKind::FirstActivated, [this](gui::Event&) { OnMainWindowFirstActivated(); });
  w.On(gui::EventKind::Destroying, [this](gui::Event&) { OnMainWindowDestroying(); });
  w.On(gui::EventKind::Tray, [this](gui::Event& e) { OnMainWindowTrayEvent(e.tray); });
  w.Get("按钮7").On(gui::EventKind::Click, [this](gui::Event&) { main_window_->Get("控制台").SetVisible(false); });
  for (const char* panel : {"控制台", "标签1", "更新框"}) {
    const char* target = std::string_view(panel) == "标签1" ? "控制台" : panel;
    w.Get(panel).On(gui::EventKind::MouseDown, [this, target](gui::Event& e) {
      if (e.button != 1) return;
      // The system moves the panel with the mouse.
      ReleaseCapture();
      SendMessageW(main_window_->Get(target).Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    });
  }
  w.Get("广告图片框").On(gui::EventKind::MouseUp, [this](gui::Event& e) {
    // Only the 3D product of the Tavrin edition has a home page behind its banner.
    if (e.button == 1 && full_name_ == "福彩3DTavrin") OpenInBrowser(product_.home_page_address);
  });
  w.Get("加速器").On(gui::EventKind::Click, [this](gui::Event&) { OnTableAcceleratorClicked(); });
  w.Get("遗漏值框").On(gui::EventKind::Click, [this](gui::Event&) {
    ShowOmissionValues(main_window_->Get("遗漏值框").Checked() ? 1 : 0);
  });
  w.Get("列宽条").On(gui::EventKind::PositionChanged, [this](gui::Event&) {
    if (gridview::GridView* grid = VisibleGrid()) {
      const std::vector<int> widths = shown_column_widths_;
      const int position = main_window_->Get("列宽条").Position();
      grid->Edit([&](grid::GridModel& m) { stats::ApplyColumnWidthSlider(m, widths, position); });
    }
  });
  w.Find("气球提示框1")->On(gui::EventKind::TipQuery, [this](gui::Event& e) {
    // 提示选择框 checked: the user switched the tips off.
    if (gui::Control* off = main_window_->Find("提示选择框")) e.refuse = off->Checked();
  });

  if (rolldown::RollDownMenu* menu = TableMenuControl()) {
    menu->SetDisabledItemsClickable(true);
    menu->SetOnItemClicked([this](int group, int item) {
      table_menu_.SetCurrent(group, item);
      OnTableMenuItemClicked(group, item);
    });
    menu->SetOnGroupOpened([this](int group) {
      // The opened group's items all show as not selected at once, its
      // first item current; no table is built.
      for (int i = 0; i < table_menu_.ItemCount(group); ++i) table_menu_.SetItemIcon(group, i, 2);
      if (rolldown::RollDownMenu* control = TableMenuControl()) {
        table_menu_.SetCurrent(group, control->Model().CurrentItem());
      }
      SyncMenuControl();
    });
  }
  if (gridview::GridView* grid = VisibleGrid()) {
    grid->SetOnCellDoubleClicked([this](int, int) { OnTableDoubleClicked(); });
  }

  OnMainWindowCreated();
  if (EndRequested() || !main_window_->IsOpen()) return;
  main_window_->Show();
  if (selection_window_) selection_window_->Show();
}

void Shell::OnMainWindowCreated() {
  gui::Form& w = *main_window_;
  const HWND window = w.Hwnd();
  const bool tavrin = product_.edition_word == "Tavrin";

  std::vector<skin::StatusBarItem> status(3);
  main_background_ = ResourcePicture(tavrin ? "sj01.jpg" : "sj01zqv.jpg");
  w.SetCaption(full_name_);

  // The menu's icons: 1 marks the current item, 2 the others.
  menu_icons_ = MakeIconList({res::EmbeddedPicture(res::kMenuIcons[0]), res::EmbeddedPicture(res::kMenuIcons[1]),
                              res::EmbeddedPicture(res::kMenuIcons[2])});
  const int group = table_menu_.CurrentGroup() < 0 ? 0 : table_menu_.CurrentGroup();
  for (int i = 0; i < table_menu_.ItemCount(group); ++i) table_menu_.SetItemIcon(group, i, 2);
  table_menu_.SetCurrent(0, 0);
  table_menu_.SetItemIcon(0, 0, 1);
  if (rolldown::RollDownMenu* menu = TableMenuControl()) menu->SetImageList(menu_icons_);
  SyncMenuControl();

  status[0].width = 189;
  status[0].text = "目前的最新版本:" + product_.version_text;
  w.Get("表格进度图框").SetPicture(ResourcePicture("pro.gif"));
  w.Get("表格进度图框").StopAnimation();
  skin::SetSkinControlOptions(1, 0, std::nullopt);

  skin::NineGridImage background;
  skin::ResetNineGridImage(background);
  skin::WindowSkinOptions options;
  options.caption_height = 26;
  options.show_close = 1;
  options.resizable = 1;
  options.help_button = 0;
  options.main_menu_button = 0;
  options.option6 = 1;
  options.option7 = 1;
  options.status_bar_height = 22;
  options.status_items = status;
  options.background = main_background_;
  options.background_mode = 3;
  options.background_nine_grid = &background;
  skin::ApplyWindowSkin(window, options);

  skin::CaptionStyle caption;
  caption.font_size = 12;
  caption.text_colour = RGB(0, 0, 0);
  caption.second_colour = -1;
  caption.option1 = 1;
  caption.option2 = 0;
  skin::SetSkinWindowCaptionStyle(window, caption);

  const auto panel = [](std::unique_ptr<controls::SkinPanel>& object, HWND target,
                        const controls::SkinPanelOptions& panel_options) {
    object = std::make_unique<controls::SkinPanel>();
    skin::NineGridImage image;
    skin::ResetNineGridImage(image);
    object->Create(target, panel_options, image);
  };
  {
    controls::SkinPanelOptions o;
    o.nine_grid_background = 1;
    o.option3 = 1;
    o.option4 = 0;
    panel(tab_panel_1_, w.Get("选择夹1").Hwnd(), o);
  }
  skin::SetSkinRecordOptions(window, [this](int item) {
    if (item == 1) ShowNoticeBox(main_window_.get(), "", "  您目前使用的是最新版本，无需更新。 ", "");
  }, std::nullopt, std::nullopt);

  selection_window_ = selection::CreateSelectionToolWindow(run_directory_, main_window_.get());
  if (selection_window_) EmbedSelectionToolWindow(w.Get("缩水底图框").Hwnd(), selection_window_->Hwnd(), 0, 0);

  nav_bar_ = std::make_unique<controls::NavBarControl>();
  {
    skin::NineGridImage image;
    skin::ResetNineGridImage(image);
    controls::NavBarOptions o;
    o.option4 = 0;
    nav_bar_->Create(w.Get("工具条框").Hwnd(), 60, 65, o, image);
  }
  static constexpr const char* kCaptions[] = {"数据走势", "缩   水", "更新数据", "控 制 台", "工 具 箱",
                                              "打   印", "视频教程", "客服 QQ",  "关   于",  "退   出"};
  for (int i = 0; i < 10; ++i) {
    controls::NavButtonOptions o;
    o.option3 = 0;
    o.option7 = 1;
    nav_bar_->AddButton(res::EmbeddedPicture(res::kNavigationIcons[i]), kCaptions[i], o);
  }
  nav_bar_->SetClickHandler([this](int number) { DispatchNavigationItem(number); });

  update_panel_picture_ = ResourcePicture("renew.jpg");
  {
    controls::SkinPanelOptions o;
    o.nine_grid_background = 0;
    o.option3 = 1;
    o.option4 = 0;
    o.picture = update_panel_picture_;
    o.picture_mode = 3;
    panel(update_box_panel_, w.Get("更新框").Hwnd(), o);
    w.Get("更新框").SetPicture(update_panel_picture_);
  }
  {
    controls::SkinPanelOptions o;
    o.nine_grid_background = 0;
    o.option4 = 0;
    panel(tab_panel_2_, w.Get("选择夹2").Hwnd(), o);
  }

  w.SetIcon(LoadProgramIcon());
  w.ShowTrayIcon(full_name_ + "\r\n" + product_.version_text);

  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  w.Move(0, 0, sw, sh - GetTaskbarHeight() - 1);
  OnMainWindowResized();
  skin::SetSkinWindowCloseEffect(window, 2);
}

void Shell::OnMainWindowResized() {
  gui::Form& w = *main_window_;
  const double sw = GetSystemMetrics(SM_CXSCREEN);
  const double sh = GetSystemMetrics(SM_CYSCREEN);
  skin::SetSkinWindowSizeLimits(w.Hwnd(), Cut(sw * 0.75), Cut(sh * 0.75), std::nullopt, std::nullopt);
  if (nav_bar_) nav_bar_->Redraw();
  // The skin draws the caption and the status bar inside the window.
  const int W = w.Width();
  const int H = w.Height();
  gui::Control& tabs = w.Get("选择夹1");
  tabs.Move(6, tabs.Top(), W - 12, H - tabs.Top() - 26);
  gui::Control& host = w.Get("缩水底图框");
  host.Move(1, 1, tabs.Width() - 2, tabs.Height() - 2);
  gui::Control& menu = w.Get("卷帘式菜单1");
  gui::Control& grid = w.Get("表格1");
  grid.Move(menu.Left() + menu.Width() + 1, w.Get("编辑框1").Top(), tabs.Width() - menu.Width() - 5,
            tabs.Height() - 4);
  gui::Control& notes = w.Get("编辑框2");
  notes.Move(notes.Left(), notes.Top(), notes.Width(), tabs.Height() - notes.Top());
  gui::Control& strip = w.Get("表格进度图框");
  strip.Move(grid.Left(), grid.Height() - strip.Height(), grid.Width(), strip.Height());
  gui::Control& bar = w.Get("工具条框");
  gui::Control& banner = w.Get("广告图片框");
  banner.Move(bar.Width(), 30, W - bar.Width() - 20, banner.Height());
  if (selection_window_ && selection_window_->Hwnd()) {
    MoveWindow(selection_window_->Hwnd(), 0, 0, host.Width(), host.Height(), TRUE);
  }
}

// --- Navigation and tray ------------------------------------------------------------

void Shell::DispatchNavigationItem(int number) {
  if (!nav_bar_ || !main_window_) return;
  gui::Form& w = *main_window_;
  const std::string caption = nav_bar_->GetButtonCaption(number);
  // No download runs in this build yet: the panels always answer.
  const bool downloading = false;
  if (caption == "数据走势") {
    w.Get("选择夹1").SetCurrentPage(0);
  } else if (caption == "缩   水") {
    w.Get("选择夹1").SetCurrentPage(1);
  } else if (caption == "控 制 台") {
    if (downloading) {
      ShowNoticeBox(&w, "", "正在更新数据中，请稍候  ", "");
      return;
    }
    gui::Control& console = w.Get("控制台");
    console.SetVisible(!console.Visible());
    w.Get("更新框").SetVisible(false);
  } else if (caption == "更新数据") {
    if (downloading) {
      ShowNoticeBox(&w, "", "正在更新数据中，请稍候  ", "");
      return;
    }
    if (product_.edition_word == "Tavrin") w.Get("控制台").SetVisible(false);
    gui::Control& panel = w.Get("更新框");
    panel.SetVisible(!panel.Visible());
    if (panel.Visible()) {
      w.Get("单选框9").SetChecked(false);
      w.Get("单选框10").SetChecked(false);
      w.Get("提示标签").SetText("");
    }
  } else if (caption == "打   印") {
    ReleaseCapture();
    if (gridview::GridView* grid = VisibleGrid()) grid->OpenPrintPreview();
  } else if (caption == "客服 QQ") {
    OpenInBrowser(product_.chat_address);
  } else if (caption == "退   出") {
    w.Hide();
    w.SetState(gui::WindowState::Minimized);
  }
  // "工 具 箱" does nothing; "视频教程" and "关   于" open windows this
  // build does not have yet.
}

void Shell::OnMainWindowTrayEvent(int type) {
  if (!main_window_) return;
  gui::Form& w = *main_window_;
  if (type == 1) {
    if (!w.Visible()) w.Show();
  } else if (type == 3) {
    w.PopupMenu({
        {"还原窗口", [this] {
           main_window_->SetState(gui::WindowState::Normal);
           main_window_->Show();
         }},
        {"软件升级", [] {}},
        {"视频教程", [] {}},
        {"软件主页", [this] { OpenInBrowser(product_.home_page_address); }},
        {"软件论坛", [this] { OpenInBrowser(product_.forum_address); }},
        {"关于与注册", [] {}},
        {"结    束", [this] { OnExitMenuSelected(); }},
    });
  }
}

void Shell::OnExitMenuSelected() {
  if (gui::Form* notice = OpenNoticeWindow()) notice->Destroy();
  OnMainWindowDestroying();
}

// --- First activation ------------------------------------------------------------------

std::string Shell::GetSelectedGroupType() const {
  if (!main_window_) return {};
  if (gui::Control* c = main_window_->Find("单选框14"); c && c->Checked()) return "组六";
  if (gui::Control* c = main_window_->Find("单选框15"); c && c->Checked()) return "组三";
  return {};
}

void Shell::SetControlBalloonTips(int width) {
  gui::Form& w = *main_window_;
  gui::Control* tips = w.Find("气球提示框1");
  if (!tips) return;
  for (const shell::BalloonTip& tip : shell::BalloonTipTexts(product_.game_code, width)) {
    if (gui::Control* target = w.Find(tip.control)) tips->SetTip(*target, tip.text);
  }
}

void Shell::OnMainWindowFirstActivated() {
  LARGE_INTEGER frequency{}, started{}, ended{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&started);
  gui::Form& w = *main_window_;
  const fs::path ini = shell::UserSettingsPath(run_directory_);
  const shell::FirstActivationSettings settings = shell::ReadFirstActivationSettings(ini, product_.edition_word);

  driver_->SetRequestedDrawCount(settings.requested_draws);
  w.Get("编辑框1").SetText(std::to_string(settings.requested_draws));
  driver_->SetShownDrawCount(static_cast<int>(settings::TextToWholeNumber(w.Get("编辑框1").Text())));

  SetControlBalloonTips(60);
  stats::LoadCustomDigitClasses(ini, GetSelectedGroupType());

  stats::ShuffleDigits(stats::ProcessRandomGenerator());
  // FiveDigitSetPairs is built once, on first use.
  (void)stats::FiveDigitSetPairs();

  std::string error;
  const std::optional<shell::WorkingDatabases> working =
      shell::PrepareWorkingDatabases(run_directory_, product_.game_code, &error);
  if (!working) {
    EndProcess(0);
    return;
  }
  product_.game_code = working->game_code;
  last_issue_number_ = working->last_issue_number;

  table_menu_.SetCurrent(0, 0);
  SyncMenuControl();
  OnTableMenuItemClicked(0, 0);

  gui::Control& update = w.Get("更新框");
  update.Move(settings.update_left, settings.update_top, update.Width(), update.Height());
  if (product_.edition_word == "Tavrin") {
    gui::Control& console = w.Get("控制台");
    console.Move(settings.console_left, settings.console_top, console.Width(), console.Height());
    w.Get("列宽条").SetPosition(settings.column_width);
    if (gridview::GridView* grid = VisibleGrid()) {
      const std::vector<int> widths = shown_column_widths_;
      grid->Edit([&](grid::GridModel& m) { stats::ApplyColumnWidthSlider(m, widths, settings.column_width); });
    }
    w.Get("锁定框").SetChecked(settings.lock_widths);
    w.Get("加速器").SetChecked(settings.accelerator);
    if (settings.accelerator) {
      driver_->SetAcceleratorChecked(true);
      driver_->SetTableBuildStage(0);
      timer_->SetPeriod(stats::kAcceleratorPeriodMilliseconds);
      w.Get("进度条1").SetVisible(true);
    }
    w.Get("提示选择框").SetChecked(settings.tips_off);
    w.Get("遗漏值框").SetChecked(settings.omission);
    ShowOmissionValues(settings.omission ? 1 : 0);
  }
  ApplyEditionLayout();
  QueryPerformanceCounter(&ended);
  first_activation_ms_ = 1000.0 * static_cast<double>(ended.QuadPart - started.QuadPart) /
                         static_cast<double>(frequency.QuadPart);
}

void Shell::ApplyEditionLayout() {
  gui::Form& w = *main_window_;
  const bool tavrin = product_.edition_word == "Tavrin";
  // The worker reads the menu: it must not run while the menu changes.
  driver_->StopTableWorker();
  stats::ApplyEditionMenuStates(table_menu_, product_.edition_word);
  SyncMenuControl();

  const auto skin_button = [&](const char* name, std::string_view picture, std::optional<std::string> tip,
                               int effect) {
    gui::Control* button = w.Find(name);
    if (!button) return;
    skin::NineGridImage image;
    skin::ResetNineGridImage(image);
    skin::AttachSkinToButton(button->Hwnd(), picture, 1, std::move(tip), std::nullopt, std::nullopt, effect,
                             image);
  };

  for (std::string_view caption : shell::NavigationButtonsToCollapse(product_.edition_word)) {
    for (int number = 1; number <= nav_bar_->ButtonCount(); ++number) {
      if (nav_bar_->GetButtonCaption(number) == caption) nav_bar_->SetButtonState(number);
    }
  }
  skin_button("按钮3", res::EmbeddedPicture(res::kReturnButton), std::nullopt, 1);
  skin_button("按钮2", res::EmbeddedPicture(res::kAddButton), std::nullopt, 1);
  skin_button("按钮1", res::EmbeddedPicture(res::kDownloadButton), std::nullopt, 1);

  if (!tavrin) {
    for (std::string_view name : shell::kZorbinRemovedConsoleControls) {
      if (gui::Control* c = w.Find(name)) c->Destroy();
    }
    gui::Control& console = w.Get("控制台");
    console.Move(0, 0, 0, 0);
    console.SetVisible(false);
  } else {
    const COLORREF back = w.Get("控制台").BackColour();
    skin::AttachSkinToContainerOnce(w.Get("控制台").Hwnd(), 1, back, 255, 0);
    skin::AttachSkinToContainerOnce(w.Get("外形框4").Hwnd(), 1, back, 255, 1);
    skin::AttachSkinToContainerOnce(w.Get("外形框5").Hwnd(), 1, back, 255, 1);
    skin_button("笑钮", res::EmbeddedPicture(res::kSmileClassButton), "存为笑眯/默认", 0);
    skin_button("乐钮", res::EmbeddedPicture(res::kJoyClassButton), "存为乐呵/默认", 0);
    skin_button("顺钮", res::EmbeddedPicture(res::kSmoothClassButton), "存为顺利/默认", 0);
    skin_button("存组号钮", res::EmbeddedPicture(res::kStoreButton), "存储/清除组号", 0);
    skin_button("取组号钮", res::EmbeddedPicture(res::kFetchButton), "取组号", 0);
    skin_button("按钮6", res::EmbeddedPicture(res::kFilterButton), "过滤/通常", 1);
    skin_button("按钮7", res::EmbeddedPicture(res::kReturnButton), std::nullopt, 1);
    skin_button("按钮9", res::EmbeddedPicture(res::kConfirmButton), std::nullopt, 1);
    const bool game_3d = product_.game_code == "3d";
    if (gui::Control* gone = w.Find(game_3d ? "外形框7" : "外形框6")) gone->Destroy();
    skin::AttachSkinToContainerOnce(w.Get(game_3d ? "外形框6" : "外形框7").Hwnd(), 1, back, 255, 1);
    for (const char* list : {"组合框1", "组合框4"}) {
      gui::Control& c = w.Get(list);
      // The criteria the filter offers end with the 66th.
      if (const int surplus = shell::CriterionItemsToRemove(c.ItemCount()); surplus > 0) {
        std::vector<std::string> items;
        for (int i = 0; i + surplus < c.ItemCount(); ++i) items.push_back(c.ItemText(i));
        c.ClearItems();
        for (const std::string& item : items) c.AddItem(item);
      }
    }
    w.Get("提示选择框").SetChecked(true);
    w.Get("提示选择框").SetVisible(false);
    skin_button("Tav变换钮", res::EmbeddedPicture(res::kTransformButton), "变换/复位", 1);
    w.Get("固定Tav数").SetVisible(true);
  }
  // Zorbin: every table shown re-arms the builder; go on with it.
  if (!tavrin || driver_->AcceleratorChecked()) timer_->SetPeriod(stats::kBuiltPeriodMilliseconds);
}

void Shell::OnTableAcceleratorClicked() {
  gui::Control& box = main_window_->Get("加速器");
  const bool shown = driver_->OnTableAcceleratorClicked(box.Checked());
  if (shown != box.Checked()) box.SetChecked(shown);
  main_window_->Get("进度条1").SetVisible(shown);
}

// --- Tables on screen ------------------------------------------------------------------

void Shell::SyncMenuControl() {
  rolldown::RollDownMenu* control = TableMenuControl();
  if (!control) return;
  menu::MenuModel copy = table_menu_;
  copy.SetOpenGroup(control->Model().OpenGroup() < copy.GroupCount() ? control->Model().OpenGroup()
                                                                     : copy.CurrentGroup());
  control->SetModel(std::move(copy));
}

void Shell::SetTablePointers(HCURSOR menu_pointer, HCURSOR grid_pointer) {
  if (rolldown::RollDownMenu* menu = TableMenuControl()) menu->SetPointer(menu_pointer);
  if (gridview::GridView* grid = VisibleGrid()) grid->SetPointer(grid_pointer);
}

void Shell::OnTableMenuItemClicked(int group, int item) {
  if (!driver_ || !main_window_) return;
  // A click while a table is being shown (the events run meanwhile) waits
  // for nothing: the table in work is shown first.
  if (showing_table_) return;
  showing_table_ = true;
  gui::Form& w = *main_window_;
  gridview::GridView* grid = VisibleGrid();

  SetTablePointers(LoadCursorW(nullptr, IDC_WAIT), LoadCursorW(nullptr, IDC_WAIT));
  gui::DoEvents();

  stats::ShowRequest request;
  const gui::Control* transform = w.Find("启用变换");
  const gui::Control* fixed = w.Find("固定Tav数");
  request.reload_digit_classes =
      stats::ShouldReloadDigitClasses(transform && transform->Checked(), fixed && fixed->Checked());
  request.group_type = GetSelectedGroupType();
  request.building = [this](bool on) {
    gui::Control& strip = main_window_->Get("表格进度图框");
    strip.SetVisible(on);
    if (on) {
      strip.PlayAnimation();
    } else {
      strip.StopAnimation();
    }
    gui::DoEvents();
  };

  // Only a table the driver shows replaces the grid's model: start empty
  // instead of copying the table on screen.
  grid::GridModel shown;
  const stats::ShowOutcome outcome = driver_->OnTableMenuItemClicked(group, item, shown, request);
  SyncMenuControl();
  if (outcome.result == stats::ShowResult::kIgnored || outcome.result == stats::ShowResult::kNotInMenu) {
    SetTablePointers(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_ARROW));
    showing_table_ = false;
    return;
  }
  if (!outcome.draw_count_text.empty()) w.Get("编辑框1").SetText(outcome.draw_count_text);
  if (outcome.result == stats::ShowResult::kNoRecords) {
    SetTablePointers(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_ARROW));
    showing_table_ = false;
    ShowNoticeBox(&w, "", outcome.notice, "");
    return;
  }
  if (grid && (outcome.result == stats::ShowResult::kShownFromCache || outcome.result == stats::ShowResult::kBuilt)) {
    grid->SetModel(std::move(shown));
    const grid::GridModel& m = grid->Model();
    if (m.RowCount() > 0 && m.ColumnCount() > 1) grid->SetCurrentCell(m.RowCount() - 1, 1);
    shown_column_widths_ = outcome.column_widths;
    if (product_.edition_word == "Tavrin") {
      gui::Control& slider = w.Get("列宽条");
      gui::Control& lock = w.Get("锁定框");
      if (!lock.Checked()) slider.SetPosition(0);
      if (slider.Position() > 0 && lock.Checked()) {
        const std::vector<int> widths = shown_column_widths_;
        const int position = slider.Position();
        grid->Edit([&](grid::GridModel& g) { stats::ApplyColumnWidthSlider(g, widths, position); });
      }
      ShowOmissionValues(w.Get("遗漏值框").Checked() ? 1 : 0);
    }
  }
  SetTablePointers(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_ARROW));
  w.Get("编辑框2").SetText(outcome.class_members_text);
  showing_table_ = false;
  // A table that could not be built because it is too large says so; the
  // grid keeps the table it showed.
  if (!outcome.notice.empty()) ShowNoticeBox(&w, "", outcome.notice, "");
}

void Shell::OnTableDoubleClicked() { ShowOmissionValues(driver_->OnTableDoubleClicked()); }

int Shell::ShowOmissionValues(int mode) {
  gridview::GridView* grid = VisibleGrid();
  if (!grid) return mode == 1 ? 1 : 0;
  int result = 0;
  const int shown = driver_ ? driver_->ShownDrawCount() : 0;
  grid->Edit([&](grid::GridModel& m) { result = stats::ShowOmissionValues(m, mode, shown); });
  return result;
}

// --- Shut-down ---------------------------------------------------------------------------

void Shell::OnMainWindowDestroying() {
  if (shut_down_ || !main_window_) return;
  shut_down_ = true;
  gui::Form& w = *main_window_;
  if (driver_) {
    while (!driver_->StopTableWorker()) Sleep(20);
  }
  w.RemoveTrayIcon();
  shell::CloseAndDeleteWorkingFiles(run_directory_);

  shell::ShutdownSettings s;
  s.software_name = full_name_;
  s.version_text = product_.version_text;
  s.draw_count = shell::DrawCountToSave(w.Get("编辑框1").Text(), driver_ ? driver_->RequestedDrawCount() : 60,
                                        driver_ ? driver_->ShownDrawCount() : 0);
  s.show_conditions = selection_window_ && selection_window_->Get("选择框1").Checked();
  if (product_.edition_word == "Tavrin") {
    s.column_width = w.Get("列宽条").Position();
    s.lock_widths = w.Get("锁定框").Checked();
    s.accelerator = w.Get("加速器").Checked();
    s.tips_off = w.Get("提示选择框").Checked();
    s.omission = w.Get("遗漏值框").Checked();
    s.console_left = w.Get("控制台").Left();
    s.console_top = w.Get("控制台").Top();
    s.update_left = w.Get("更新框").Left();
    s.update_top = w.Get("更新框").Top();
  }
  shell::WriteShutdownSettings(shell::UserSettingsPath(run_directory_), s, product_.edition_word);
  CloseWindowBySystemCommand(w.Hwnd());
}

}  // namespace app
