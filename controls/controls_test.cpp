// The navigation bar on real windows: layout, clicks by real mouse
// messages, collapsing and restoring buttons.
#include "controls/controls.hpp"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/control_base.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/wide.hpp"
#include "skin/apply_skin.hpp"
#include "skin/core/options.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_module.hpp"
#include "skin/window_records.hpp"

namespace {

using testpictures::Near;

constexpr std::uint32_t kRed = 0xE01010;
constexpr std::uint32_t kBlue = 0x1020D0;

const gui::FormSpec& HostForm() {
  static const gui::FormSpec form{
      .caption = "主窗口",
      .width = 700,
      .height = 300,
      .frame = gui::Frame::None,
      .controls = {
          {.name = "工具条框", .kind = gui::Kind::PictureBox, .left = 0, .top = 0, .width = 660, .height = 70},
          {.name = "更新框", .kind = gui::Kind::PictureBox, .left = 10, .top = 100, .width = 200, .height = 100},
          {.name = "选择夹1", .kind = gui::Kind::TabControl, .left = 300, .top = 100, .width = 300, .height = 150,
           .items = {"一", "二"}},
      }};
  return form;
}

std::string Square(std::uint32_t rgb) {
  return testpictures::MakePng(32, 32, [rgb](int, int) { return 0xFF000000u | rgb; });
}

class NavBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = gui::Form::Create(HostForm());
    ASSERT_TRUE(form_);
    host_ = form_->Get("工具条框").Hwnd();
    skin::core::NineGridImage image;
    skin::core::ResetNineGridImage(image);
    controls::NavBarOptions options;
    options.page_mode = false;
    ASSERT_TRUE(bar_.Create(host_, 60, 65, options, image));
    bar_.SetClickHandler([this](int number) { clicked_.push_back(number); });
    for (const char* caption : {"数据走势", "缩   水", "更新数据", "控 制 台"}) {
      controls::NavButtonOptions o;
      o.style = controls::NavButtonStyle::kIconAbove;
      o.checked = true;
      bar_.AddButton(Square(kRed), caption, o);
    }
  }

  // A press and release in the middle of the button's window.
  void Click(int number) {
    HWND button = bar_.ButtonWindow(number);
    ASSERT_NE(button, nullptr);
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  }

  std::unique_ptr<gui::Form> form_;
  HWND host_ = nullptr;
  controls::NavBarControl bar_;
  std::vector<int> clicked_;
};

TEST_F(NavBarTest, ButtonsLieLeftToRightAtTheirSize) {
  ASSERT_EQ(bar_.ButtonCount(), 4);
  EXPECT_EQ(bar_.Host(), host_);
  for (int n = 1; n <= 4; ++n) {
    RECT r = bar_.ButtonRect(n);
    EXPECT_EQ(r.left, (n - 1) * 60) << n;
    EXPECT_EQ(r.top, 0) << n;
    EXPECT_EQ(r.right - r.left, 60) << n;
    EXPECT_EQ(r.bottom - r.top, 65) << n;
    EXPECT_EQ(GetParent(bar_.ButtonWindow(n)), host_);
  }
  // The picture above the caption.
  testpictures::Pixels p = testpictures::PrintClient(bar_.ButtonWindow(1));
  ASSERT_EQ(p.width, 60);
  EXPECT_TRUE(Near(p.at(30, 15), kRed, 8)) << std::hex << p.at(30, 15);
  EXPECT_FALSE(Near(p.at(30, 58), kRed, 60)) << "the caption's band is below the picture";
  // Binding needs a window, and happens once.
  EXPECT_FALSE(controls::NavBarControl().Create(nullptr, 60, 65));
  EXPECT_FALSE(bar_.Create(host_, 60, 65)) << "bound once";
  const int index = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(host_, win32::property::kOwnIndex)));
  EXPECT_GT(index, 0) << "the host is marked with the bar's registry index";
}

TEST_F(NavBarTest, ClicksReachTheHandlerWithTheButtonNumber) {
  Click(3);
  Click(1);
  // A press that ends outside the button is no click.
  SendMessageW(bar_.ButtonWindow(2), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
  SendMessageW(bar_.ButtonWindow(2), WM_LBUTTONUP, 0, MAKELPARAM(200, 30));
  // A release without a press is no click either.
  SendMessageW(bar_.ButtonWindow(4), WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  EXPECT_EQ(clicked_, (std::vector<int>{3, 1}));
}

TEST_F(NavBarTest, CaptionsByNumberAndEmptyOutOfRange) {
  EXPECT_EQ(text::Gbk(bar_.GetButtonCaption(1)), text::Gbk("数据走势"));
  EXPECT_EQ(text::Gbk(bar_.GetButtonCaption(4)), text::Gbk("控 制 台"));
  for (int out : {0, -1, 5, 1000}) EXPECT_EQ(bar_.GetButtonCaption(out), "") << out;
}

TEST_F(NavBarTest, CollapsingTakesAButtonOutAndRestoringPutsItBack) {
  EXPECT_EQ(bar_.SetButtonState(2), 1);  // the state left out collapses
  EXPECT_TRUE(bar_.IsButtonCollapsed(2));
  EXPECT_FALSE(GetWindowLongPtrW(bar_.ButtonWindow(2), GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(GetWindowLongPtrW(bar_.ButtonWindow(3), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(bar_.ButtonCount(), 4) << "a collapsed button keeps its number";
  EXPECT_EQ(bar_.ButtonRect(3).left, 60) << "the later buttons close up";
  EXPECT_EQ(bar_.ButtonRect(4).left, 120);
  Click(3);
  EXPECT_EQ(clicked_, (std::vector<int>{3}));
  EXPECT_EQ(text::Gbk(bar_.GetButtonCaption(3)), text::Gbk("更新数据"));

  // Collapsing twice, then restoring, gives the real size back.
  EXPECT_EQ(bar_.SetButtonState(2, 1), 1);
  EXPECT_EQ(bar_.SetButtonState(2, 0), 1);
  EXPECT_FALSE(bar_.IsButtonCollapsed(2));
  RECT r = bar_.ButtonRect(2);
  EXPECT_EQ(r.left, 60);
  EXPECT_EQ(r.right - r.left, 60);
  EXPECT_EQ(r.bottom - r.top, 65);
  EXPECT_EQ(bar_.ButtonRect(4).left, 180);

  // Restoring a button never collapsed changes nothing.
  EXPECT_EQ(bar_.SetButtonState(1, 0), 1);
  EXPECT_EQ(bar_.ButtonRect(1).right, 60);

  for (int out : {0, 5, -3}) EXPECT_EQ(bar_.SetButtonState(out), 0) << out;
  bar_.Redraw();
}

// A window that comes up while a button is held down (the print preview,
// a notice shown modally) takes the press with it: afterwards no button is
// drawn pressed or holds the mouse, and the release of the old press is no
// click.
TEST_F(NavBarTest, AWindowComingUpDuringAPressLeavesNoButtonPressedOrHoldingTheMouse) {
  guitest::ShowQuietly(form_->Hwnd());
  guitest::Pump();
  HWND held = bar_.ButtonWindow(4);
  SendMessageW(held, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
  const testpictures::Pixels idle = testpictures::PrintClient(held);  // under the pointer, not pressed
  const auto press_held = [&] {
    clicked_.clear();
    SendMessageW(held, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    SendMessageW(held, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    ASSERT_EQ(GetCapture(), held);
    ASSERT_NE(testpictures::PrintClient(held).at(0, 0), idle.at(0, 0)) << "drawn pressed while held";
  };
  const auto expect_released = [&](const char* what) {
    guitest::Pump();
    EXPECT_NE(GetCapture(), held) << what;
    const testpictures::Pixels now = testpictures::PrintClient(held);
    EXPECT_TRUE(Near(now.at(0, 0), idle.at(0, 0), 0) && Near(now.at(30, 62), idle.at(30, 62), 0))
        << what << ": still drawn pressed";
    // The release of the old press is no click.
    SendMessageW(held, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    EXPECT_TRUE(clicked_.empty()) << what;
  };

  // A modal form over the bar's window.
  press_held();
  {
    std::unique_ptr<gui::Form> modal = gui::Form::Create(
        gui::FormSpec{.caption = "友情提示", .left = 400, .top = 400, .width = 200, .height = 100,
                      .frame = gui::Frame::None},
        form_.get());
    ASSERT_TRUE(modal);
    PostMessageW(modal->Hwnd(), WM_CLOSE, 0, 0);
    modal->ShowModal();
  }
  expect_released("modal form");

  // Another window of the program taking the mouse (a preview's own button
  // pressed, a drag).
  press_held();
  {
    HWND other = guitest::MakePlainWindow();
    ASSERT_NE(other, nullptr);
    SetCapture(other);
    ReleaseCapture();
    DestroyWindow(other);
  }
  expect_released("capture taken");

  // Nothing holds the mouse, so the user's next click goes to the window
  // under the pointer (a held capture would have taken it to the old button).
  EXPECT_EQ(GetCapture(), nullptr);
  Click(2);
  EXPECT_EQ(clicked_, (std::vector<int>{2}));
}

}  // namespace

namespace {

// A window put together the way the main window is: background picture,
// skinned caption, navigation bar of picture buttons, a skinned button with
// a tip, a tab control and a status bar. The bar must show on the screen as
// built inside the skinned window, and the skin must keep what the window
// was dressed with. Setting SKIN_DEMO_HOLD to a file name keeps it up until
// that file exists, for a look at the screen.
TEST(DemoWindow, AMainWindowLikeFormShowsOnTheScreen) {
  std::vector<gui::ControlSpec> c = {
      {.name = "工具条框", .kind = gui::Kind::PictureBox, .left = 4, .top = 29, .width = 420, .height = 66},
      {.name = "透明标签1", .kind = gui::Kind::TransparentLabel, .left = 460, .top = 50, .width = 300, .height = 24,
       .text = "欢迎使用 福彩3D 统计"},
      {.name = "选择夹1", .kind = gui::Kind::TabControl, .left = 4, .top = 100, .width = 600, .height = 330,
       .items = {"数据走势", "缩   水"}},
      {.name = "按钮6", .kind = gui::Kind::Button, .left = 640, .top = 120, .width = 60, .height = 60},
      {.name = "按钮1", .kind = gui::Kind::Button, .left = 640, .top = 200, .width = 90, .height = 30,
       .text = "开 始"},
  };
  std::unique_ptr<gui::Form> form = gui::Form::Create(
      gui::FormSpec{.caption = "福彩3D 统计与选号", .left = 20, .top = 20, .width = 780, .height = 480,
                    .frame = gui::Frame::None, .sizable = true, .controls = std::move(c)});
  ASSERT_TRUE(form);
  HWND window = form->Hwnd();
  skin::core::InitSkinModule();

  // Sky above, grass below.
  const std::string background = testpictures::MakeJpeg(64, 40, [](int, int y) -> std::uint32_t {
    return y < 20 ? 0x80B0E0u + static_cast<std::uint32_t>(y) : 0x60A040u;
  });
  std::vector<skin::core::StatusBarItem> status(3);
  status[0].width = 189;
  status[0].text = "目前的最新版本:2.0";
  skin::core::SetSkinControlOptions(true, 0, std::nullopt);
  skin::core::NineGridImage image;
  skin::core::ResetNineGridImage(image);
  skin::core::WindowSkinOptions o;
  o.caption_height = 26;
  o.framed = true;
  o.resizable = true;
  o.show_caption = true;
  o.tint_below_caption = true;
  o.status_bar_height = 22;
  o.status_items = status;
  o.background = background;
  o.background_mode = skin::core::BackgroundMode::kStretched;
  o.button_picture = &image;
  skin::core::ApplyWindowSkin(window, o);
  EXPECT_TRUE(skin::core::SetSkinWindowCaptionStyle(window, {.font_size = 12, .text_color = RGB(0, 0, 0)}));
  EXPECT_TRUE(skin::core::SetSkinWindowCloseEffect(window, 2));

  const std::uint32_t colours[] = {0xD03030, 0x30A030, 0x3050D0, 0xD0A020, 0x9040C0, 0x20A0A0};
  controls::NavBarControl bar;
  ASSERT_TRUE(bar.Create(form->Get("工具条框").Hwnd(), 60, 65));
  const char* captions[] = {"数据走势", "缩   水", "更新数据", "控 制 台", "工 具 箱", "关   于"};
  for (int i = 0; i < 6; ++i) {
    const std::uint32_t colour = colours[i];
    // A disc with a transparent surround.
    bar.AddButton(testpictures::MakePng(32, 32,
                                        [colour](int x, int y) {
                                          const int dx = x - 16, dy = y - 16;
                                          return dx * dx + dy * dy < 196 ? 0xFF000000u | colour : 0u;
                                        }),
                  captions[i]);
  }
  EXPECT_EQ(bar.SetButtonState(5), 1);  // "工 具 箱" leaves the bar
  HWND filter = form->Get("按钮6").Hwnd();
  EXPECT_TRUE(skin::core::AttachSkinToButton(
      filter, {.icon = testpictures::MakePng(40, 40, [](int x, int) { return x < 20 ? 0xFFE05050u : 0xFF5050E0u; }),
               .icon_beside = true,
               .tip = "过滤/通常",
               .idle_body = true,
               .picture = &image}));
  EXPECT_TRUE(skin::core::AttachSkinToButton(form->Get("按钮1").Hwnd(),
                                             {.icon = testpictures::MakePng(59, 43,
                                                                            [](int x, int y) {
                                                                              const int dx = x - 29, dy = y - 21;
                                                                              return dx * dx + dy * dy < 400
                                                                                         ? 0xFF3060E0u
                                                                                         : 0u;
                                                                            }),
                                              .icon_beside = true,
                                              .idle_body = true,
                                              .picture = &image}));
  guitest::ShowQuietly(window);
  // Above the windows of tests that run at the same time.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  guitest::Pump();
  RECT client{};
  GetClientRect(window, &client);
  testpictures::Pixels screen = testpictures::ReadScreen(window);
  ASSERT_GE(screen.width, client.right);
  // The first button's disc.
  EXPECT_TRUE(Near(screen.at(4 + 30, 29 + 22), colours[0], 24)) << std::hex << screen.at(34, 51);
  // The fifth button is gone: the sixth sits where it was.
  EXPECT_EQ(bar.ButtonRect(6).left, 4 * 60);

  // What the skin keeps of the dressing: the status bar's three items laid
  // along the bottom, the first with its width and text, the close effect.
  const skin::core::SkinWindowRecord* record = skin::core::SkinRecordOf(window);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->status_items.size(), 3u);
  EXPECT_EQ(text::Gbk(record->status_items[0].text), text::Gbk("目前的最新版本:2.0"));
  ASSERT_EQ(record->status_bar.items.size(), 3u);
  EXPECT_EQ(record->status_bar.items[0].width, 189);
  EXPECT_EQ(record->status_bar.bar.y + record->status_bar.bar.height, client.bottom - 3 - 1);
  EXPECT_EQ(record->close_effect, skin::core::CloseEffect::kShrinkAndRestore);
  EXPECT_EQ(record->caption_style.text_color, 0u);

  // The mouse resting on the skinned button brings its tip up.
  RECT rect{};
  GetWindowRect(filter, &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  const skin::core::SkinButtonRecord* entry = skin::core::FindSkinButton(filter);
  ASSERT_NE(entry, nullptr);
  HWND tooltip = entry->tooltip.Handle();
  ASSERT_NE(tooltip, nullptr);
  // The button hears the pointer as it would from the user's hand (once:
  // every move starts the tip's waiting time again).
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(filter, &p);
  SendMessageW(filter, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  EXPECT_TRUE(guitest::PumpUntil([&] { return IsWindowVisible(tooltip) != FALSE; }));
  wchar_t tip[64]{};
  GetWindowTextW(tooltip, tip, 64);
  EXPECT_EQ(text::Gbk(win32::Narrow(tip)), text::Gbk("过滤/通常"));

  if (const char* hold = std::getenv("SKIN_DEMO_HOLD")) {
    guitest::PumpUntil([hold] { return std::filesystem::exists(hold); }, 6000);
  }
}

}  // namespace
