#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/control_base.hpp"
#include "controls/navbar/nav_bar.hpp"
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
  ASSERT_GT(bar.Create(form->Get("工具条框").Hwnd(), 60, 65), 0);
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
  EXPECT_TRUE(bar.SetButtonState(5));  // "工 具 箱" leaves the bar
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
  // The fifth button is gone but keeps its gap: the sixth sits 5 pixels right of where it was.
  EXPECT_EQ(bar.GetButtonRect(6).left, 4 * 65 + 5);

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
