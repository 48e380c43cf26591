// The navigation bar on a skinned window: what it paints where, the hover
// fade driven by its timer, presses and releases by real mouse messages,
// the callbacks (also ones that destroy the bar), its tool tips and how it
// lets go of its window. Pictures of the bar are kept under
// test-results/navbar/ of the build folder.
#include "controls/navbar/nav_bar.hpp"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/pictures/icon_pictures.hpp"
#include "graphics/gfx.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/win32/wide.hpp"
#include "res/embedded.hpp"
#include "skin/core/options.hpp"
#include "skin/skin_module.hpp"
#include "skin/apply_skin.hpp"
#include "skin/skin_test_window.hpp"
#include "skin/window_records.hpp"

namespace {

using testpictures::Near;

constexpr std::uint32_t kBackdrop = 0x5080B0;  // the skinned window's picture, one colour
constexpr std::uint32_t kRed = 0xE01010;

const std::vector<std::string>& ProgramCaptions() {
  static const std::vector<std::string> captions = {"数据走势", "缩   水", "更新数据", "控 制 台", "工 具 箱",
                                                    "打   印",  "视频教程", "客服 QQ", "关   于",  "退   出"};
  return captions;
}

std::string SolidPng(int width, int height, std::uint32_t rgb) {
  return testpictures::MakePng(width, height, [rgb](int, int) { return 0xFF000000u | rgb; });
}

struct Channels {
  int r, g, b;
};
Channels Split(std::uint32_t rgb) {
  return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
}
int Brightness(std::uint32_t rgb) {
  const Channels c = Split(rgb);
  return c.r + c.g + c.b;
}

std::filesystem::path PictureFolder() {
  std::filesystem::path folder = std::filesystem::current_path() / "test-results" / "navbar";
  std::filesystem::create_directories(folder);
  return folder;
}

// A window dressed as the main window is: a skinned frameless form with a
// one-colour background and the bar's host below the caption.
class SkinnedBar : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = gui::Form::Create(gui::FormSpec{
        .caption = "福彩3D",
        .left = 10,
        .top = 10,
        .width = 760,
        .height = 200,
        .frame = gui::Frame::None,
        .controls = {{.name = "工具条框", .kind = gui::Kind::PictureBox, .left = 4, .top = 29, .width = 717,
                      .height = 70}}});
    ASSERT_TRUE(form_);
    skin::core::SkinOverPicture(form_->Hwnd(), SolidPng(32, 32, kBackdrop));
    host_ = form_->Get("工具条框").Hwnd();
    bar_ = std::make_unique<controls::NavBarControl>();
    ASSERT_GT(bar_->Create(host_, 60, 65), 0);
  }

  void AddProgramButtons(bool test_icons) {
    for (std::size_t i = 0; i < ProgramCaptions().size(); ++i) {
      const std::string icon = test_icons ? SolidPng(50, 45, kRed)
                                          : std::string(res::EmbeddedPicture(res::kNavigationIcons[i]));
      bar_->AddButton(icon, ProgramCaptions()[i]);
    }
  }

  void ShowAndPaint() {
    guitest::ShowQuietly(form_->Hwnd());
    SetWindowPos(form_->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    guitest::Pump();
  }

  // The bar as last painted, from its back buffer.
  std::uint32_t At(int x, int y) const {
    const COLORREF c = GetPixel(bar_->GetBufferDc(), x, y);
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  // The darkest pixel of a short run across a button's left edge.
  std::uint32_t DarkestAcross(int x, int y) const {
    std::uint32_t darkest = 0xFFFFFF;
    for (int dx = -1; dx <= 1; ++dx) {
      if (Brightness(At(x + dx, y)) < Brightness(darkest)) darkest = At(x + dx, y);
    }
    return darkest;
  }

  void Save(const char* name) {
    testpictures::SavePng(testpictures::ReadWindow(host_), PictureFolder() / name);
  }

  // Sends what the mouse sends when it comes to rest over a point.
  void HoverAt(int x, int y) {
    POINT screen{x, y};
    ClientToScreen(host_, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(host_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageW(host_, WM_MOUSEHOVER, 0, MAKELPARAM(x, y));
  }
  void Tick() { SendMessageW(host_, WM_TIMER, reinterpret_cast<WPARAM>(host_), 0); }
  bool TimerRuns() {
    // Killing an existing timer answers TRUE; start it again for the bar.
    if (!KillTimer(host_, reinterpret_cast<UINT_PTR>(host_))) return false;
    SetTimer(host_, reinterpret_cast<UINT_PTR>(host_), 20, nullptr);
    return true;
  }

  std::unique_ptr<gui::Form> form_;
  HWND host_ = nullptr;
  std::unique_ptr<controls::NavBarControl> bar_;
};

// The look of one button in a row of 60 x 65 buttons 5 pixels apart: at
// rest only the picture (43 x 43 from x + 8.5, y + 2) and the caption (from
// y + 48, dark) over the skin; hovered a dark outline and a light inner one;
// pressed a light gloss; a hidden button leaves the skin showing.
TEST_F(SkinnedBar, PaintsEachStateOverTheSkin) {
  AddProgramButtons(true);
  bar_->SetButtonState(5);
  ShowAndPaint();
  ASSERT_NE(bar_->GetBufferDc(), nullptr);
  const std::uint32_t skin = At(62, 30);  // the gap between buttons 1 and 2
  EXPECT_TRUE(Near(skin, kBackdrop, 12)) << std::hex << skin;
  Save("bar-test-icons.png");

  struct Probe {
    const char* what;
    int x, y;
    bool red;
  };
  const Probe probes[] = {
      {"icon middle", 30, 24, true},     {"icon left edge", 10, 24, true}, {"left of the icon", 7, 24, false},
      {"right of the icon", 53, 24, false}, {"below the icon", 30, 47, false}, {"icon top", 30, 3, true},
  };
  for (int button : {1, 2, 6, 10}) {
    const int left = bar_->GetButtonRect(button).left;
    for (const Probe& p : probes) {
      const std::uint32_t seen = At(left + p.x, p.y);
      EXPECT_EQ(Near(seen, kRed, 40), p.red) << button << " " << p.what << " " << std::hex << seen;
    }
    EXPECT_TRUE(Near(At(left + 1, 30), skin, 4)) << "no outline at rest";
    int dark = 0;
    for (int y = 48; y < 65; ++y) {
      for (int x = left + 5; x < left + 55; ++x) dark += Brightness(At(x, y)) < 150 ? 1 : 0;
    }
    EXPECT_GT(dark, 20) << button << ": the caption below the icon";
  }
  // Button 5 is hidden: from 4 x 65 - 5 to button 6 at 4 x 65 + 5 the skin
  // shows; button 10 sits at 9 x 65 - 60.
  for (int x = 255; x < 266; ++x) EXPECT_TRUE(Near(At(x, 24), skin, 4)) << x;
  EXPECT_EQ(bar_->GetButtonRect(6).left, 265);
  EXPECT_EQ(bar_->GetButtonRect(10).left, 525);

  // Hovered at the full fade: dark outline on the edge, lighter just inside.
  HoverAt(95, 30);
  for (int i = 0; i < 8; ++i) Tick();
  const std::uint32_t edge = DarkestAcross(65, 30);
  EXPECT_LT(Brightness(edge), Brightness(skin) * 2 / 3) << std::hex << edge;
  int lightest = 0;
  for (int x = 65; x <= 67; ++x) lightest = std::max(lightest, Brightness(At(x, 30)));
  EXPECT_GT(lightest, Brightness(skin)) << "the light inner outline";
  Save("bar-test-icons-hovered.png");

  // Pressed: the fixed outline and the gloss lighten the lower part.
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(160, 30));
  EXPECT_GT(Brightness(At(135, 60)), Brightness(skin) + 30) << std::hex << At(135, 60);
  EXPECT_LT(Brightness(DarkestAcross(130, 30)), Brightness(skin)) << "the pressed outline";
  Save("bar-test-icons-pressed.png");
  SendMessageW(host_, WM_LBUTTONUP, 0, MAKELPARAM(160, 30));
}

// The shipped pictures and captions as the program's bar shows them; the
// pictures are kept for a look.
TEST_F(SkinnedBar, TheProgramsBarAsItShows) {
  AddProgramButtons(false);
  bar_->SetButtonState(4);
  bar_->SetButtonState(5);
  ShowAndPaint();
  const std::uint32_t skin = At(62, 30);
  Save("program-bar.png");
  // Every shown button draws something of its own; a hidden one nothing.
  for (int button = 1; button <= 10; ++button) {
    const RECT r = bar_->GetButtonRect(button);
    int changed = 0;
    for (int y = r.top; y < r.bottom; y += 2) {
      for (int x = r.left; x < r.right; x += 2) changed += Near(At(x, y), skin, 6) ? 0 : 1;
    }
    if (button == 4 || button == 5) EXPECT_EQ(changed, 0) << button;
    else EXPECT_GT(changed, 100) << button;
  }
  HoverAt(30, 30);
  for (int i = 0; i < 8; ++i) Tick();
  Save("program-bar-hovered.png");
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(95, 30));
  Save("program-bar-pressed.png");
  SendMessageW(host_, WM_LBUTTONUP, 0, MAKELPARAM(95, 30));
}

// Each tick of the timer is one step: the outline's darkness follows the
// alpha 20, 40 ... 160 in and 140 ... 0 out; the timer goes with the last
// step, and the real timer plays the same fade by itself.
TEST_F(SkinnedBar, HoverFadesInAndOutOnTheTimer) {
  AddProgramButtons(true);
  ShowAndPaint();
  const std::uint32_t skin = At(62, 30);
  const Channels s = Split(skin);
  // Black at alpha a over the skin: each channel c * (255 - a) / 255.
  const auto expect_alpha = [&](int alpha, int step) {
    const Channels seen = Split(DarkestAcross(65, 30));
    const int want = s.b * (255 - alpha) / 255;
    EXPECT_NEAR(seen.b, want, 6) << "step " << step << " alpha " << alpha;
  };
  HoverAt(95, 30);
  EXPECT_TRUE(TimerRuns()) << "the hover notification starts the timer";
  for (int step = 1; step <= 8; ++step) {
    Tick();
    expect_alpha(20 * step, step);
  }
  Tick();
  expect_alpha(160, 9);
  SendMessageW(host_, WM_MOUSELEAVE, 0, 0);
  for (int step = 1; step <= 8; ++step) {
    EXPECT_TRUE(TimerRuns()) << step;
    Tick();
    expect_alpha(160 - 20 * step, step);
  }
  EXPECT_FALSE(TimerRuns()) << "killed with the last step";
  EXPECT_TRUE(Near(DarkestAcross(65, 30), skin, 4));

  // The real timer, 20 ms a step.
  HoverAt(95, 30);
  guitest::PumpUntil([&] { return bar_->Model().FadeIn().step == 8; }, 2000);
  EXPECT_EQ(bar_->Model().FadeIn().step, 8);
  expect_alpha(160, 0);
  SetCursorPos(0, 0);
  SendMessageW(host_, WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(guitest::PumpUntil([&] { return bar_->Model().FadeOut().button == 0; }, 2000));
  EXPECT_FALSE(TimerRuns());
  EXPECT_TRUE(Near(DarkestAcross(65, 30), skin, 4));
}

TEST_F(SkinnedBar, ReleasesReachTheCallbacks) {
  bar_->AddButton(SolidPng(50, 45, kRed), "一");
  bar_->AddButton(SolidPng(50, 45, kRed), "二", {.drop_down = true});
  bar_->AddButton(SolidPng(50, 45, kRed), "三", {.toggle = true});
  bar_->SetButtonDisabled(1, true);
  ShowAndPaint();
  std::vector<std::string> heard;
  bar_->SetClickHandler([&](int n) { heard.push_back("click " + std::to_string(n)); });
  bar_->SetDropDownHandler([&](int n) { heard.push_back("drop " + std::to_string(n)); });
  bar_->SetHoverHandler([&](int n) { heard.push_back("hover " + std::to_string(n)); });
  const auto click = [&](int x, int y) {
    SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(host_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  };
  click(30, 30);           // disabled
  click(65 + 46, 30);      // the drop-down part: 65 + 45 is the divider
  click(65 + 45, 30);
  SendMessageW(host_, WM_MOUSEMOVE, 0, MAKELPARAM(140, 30));
  SendMessageW(host_, WM_MOUSEMOVE, 0, MAKELPARAM(150, 30));
  click(150, 30);
  click(150, 30);
  click(62, 30);  // the gap
  EXPECT_EQ(heard, (std::vector<std::string>{"drop 2", "click 2", "hover 3", "click 3", "click 3"}));
  EXPECT_FALSE(bar_->IsButtonChecked(3)) << "toggled twice";
  // The drop-down part lies right of the divider, with its arrow.
  EXPECT_LT(Brightness(At(65 + 45 + 5, 33)), 200) << std::hex << At(65 + 45 + 5, 33);

  // The bar holds no capture; leaving it leaves another window's alone.
  HWND other = guitest::MakePlainWindow();
  ASSERT_NE(other, nullptr);
  SetCapture(other);
  SendMessageW(host_, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(GetCapture(), other);
  ReleaseCapture();
  DestroyWindow(other);
}

// In page mode each button shows its own window below the bar, docked to
// the skinned window: one page at a time, a click only for a new page.
TEST(PageBar, ShowsTheSelectedPagesWindowBelowTheBar) {
  std::unique_ptr<gui::Form> form = gui::Form::Create(gui::FormSpec{
      .caption = "页",
      .width = 400,
      .height = 300,
      .frame = gui::Frame::None,
      .controls = {{.name = "工具条框", .kind = gui::Kind::PictureBox, .left = 0, .top = 30, .width = 300,
                    .height = 70}}});
  ASSERT_TRUE(form);
  skin::core::InitSkinModule();
  skin::core::WindowSkinOptions o;
  o.caption_height = 26;
  o.status_bar_height = 22;
  skin::core::ApplyWindowSkin(form->Hwnd(), o);
  HWND host = form->Get("工具条框").Hwnd();
  controls::NavBarControl bar;
  ASSERT_GT(bar.Create(host, 60, 65, {.page_mode = true}), 0);
  std::vector<HWND> pages;
  for (int i = 0; i < 2; ++i) {
    pages.push_back(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr));
    bar.AddButton("", i == 0 ? "一" : "二", {.checked = i == 0, .hosted = pages.back()});
  }
  std::vector<int> clicks;
  bar.SetClickHandler([&](int n) { clicks.push_back(n); });
  RECT client{};
  GetClientRect(form->Hwnd(), &client);
  for (HWND page : pages) {
    EXPECT_EQ(GetParent(page), form->Hwnd()) << "a child of the bar's parent";
    RECT r{};
    GetWindowRect(page, &r);
    MapWindowPoints(HWND_DESKTOP, form->Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    // Below the bar (30 + 70), inside 2 pixels, above the 22-pixel status bar.
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, client.right - 2);
    EXPECT_EQ(r.bottom, client.bottom - 22 - 2);
  }
  const skin::core::SkinWindowRecord* record = skin::core::SkinRecordOf(form->Hwnd());
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->docked_children.size(), 2u);
  EXPECT_EQ(record->docked_children[1].window, pages[1]);
  EXPECT_EQ(record->docked_children[1].top, 100);
  EXPECT_TRUE(record->docked_children[1].full_width);
  EXPECT_TRUE(GetWindowLongPtrW(pages[0], GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(GetWindowLongPtrW(pages[1], GWL_STYLE) & WS_VISIBLE);

  const auto click = [&](int x) {
    SendMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 30));
    SendMessageW(host, WM_LBUTTONUP, 0, MAKELPARAM(x, 30));
  };
  click(95);
  click(95);
  EXPECT_EQ(clicks, (std::vector<int>{2}));
  EXPECT_FALSE(GetWindowLongPtrW(pages[0], GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(GetWindowLongPtrW(pages[1], GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(bar.IsButtonChecked(2));
  EXPECT_FALSE(bar.IsButtonChecked(1));
}

// A click whose callback ends the bar, or the window with it, is the last
// thing the bar does: nothing of it is touched afterwards.
TEST_F(SkinnedBar, ACallbackMayDestroyTheBarOrItsWindow) {
  AddProgramButtons(true);
  ShowAndPaint();
  bar_->SetClickHandler([&](int) { bar_.reset(); });
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
  SendMessageW(host_, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  EXPECT_EQ(bar_, nullptr);
  guitest::Pump();
  EXPECT_TRUE(IsWindow(host_));

  bar_ = std::make_unique<controls::NavBarControl>();
  ASSERT_GT(bar_->Create(host_, 60, 65), 0);
  AddProgramButtons(true);
  bar_->SetHoverHandler([&](int) { DestroyWindow(host_); });
  SendMessageW(host_, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
  guitest::Pump();
  EXPECT_FALSE(IsWindow(host_));
  EXPECT_FALSE(bar_->Bound());
  EXPECT_EQ(bar_->ButtonCount(), 0);
}

// The fade's timer goes with the bar: released while fading, the host has
// no timer left and its messages no longer reach the bar; a host destroyed
// while fading leaves nothing running.
TEST_F(SkinnedBar, TimersStopWithTheControl) {
  AddProgramButtons(true);
  ShowAndPaint();
  HoverAt(30, 30);
  Tick();
  bar_->Destroy();
  EXPECT_FALSE(KillTimer(host_, reinterpret_cast<UINT_PTR>(host_)));
  EXPECT_FALSE(bar_->Bound());
  EXPECT_EQ(bar_->GetButtonCaption(1), "");
  EXPECT_EQ(bar_->GetBufferDc(), nullptr);
  SendMessageW(host_, WM_TIMER, reinterpret_cast<WPARAM>(host_), 0);
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));

  ASSERT_GT(bar_->Create(host_, 60, 65), 0) << "bound again";
  AddProgramButtons(true);
  ShowAndPaint();
  HoverAt(30, 30);
  EXPECT_TRUE(TimerRuns());
  DestroyWindow(host_);
  EXPECT_FALSE(bar_->Bound());
  guitest::PumpUntil([] { return false; }, 100);  // ticks that might still come
  EXPECT_EQ(bar_->ButtonCount(), 0);
}

// Every button with a tip has the tool of its number over its own place,
// after insertions and removals too.
TEST_F(SkinnedBar, ToolTipsFollowTheButtons) {
  bar_->AddButton("", "一", {.tooltip = "第一"});
  bar_->AddButton("", "二");
  bar_->AddButton("", "三", {.tooltip = "第三"});
  bar_->AddButton("", "前", {.tooltip = "最前", .insert_before = 1});
  ASSERT_TRUE(bar_->RemoveButton(3));  // "二"
  EXPECT_EQ(bar_->AddButton("", "外", {.insert_before = 9}), 0);
  HWND tips = bar_->TooltipWindow();
  ASSERT_NE(tips, nullptr);
  const std::vector<std::string> expected = {"最前", "第一", "第三"};
  ASSERT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 3);
  for (int id = 1; id <= 3; ++id) {
    wchar_t text[80] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = host_;
    info.uId = static_cast<UINT_PTR>(id);
    info.lpszText = text;
    ASSERT_TRUE(SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) << id;
    SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(win32::Narrow(text), expected[static_cast<std::size_t>(id - 1)]) << id;
    const RECT want = bar_->GetButtonRect(id);
    EXPECT_EQ(info.rect.left, want.left) << id;
    EXPECT_EQ(info.rect.right, want.right) << id;
  }
  // Numbers outside the bar change nothing.
  EXPECT_FALSE(bar_->RemoveButton(0));
  EXPECT_FALSE(bar_->SetButtonContent(4, std::string("x")));
  EXPECT_FALSE(bar_->SetButtonDisabled(-1));
  EXPECT_EQ(bar_->GetButtonRect(4).right, 0);
  EXPECT_EQ(bar_->ButtonCount(), 3);
}

// A disabled button shows its picture in grey, partly see-through, and its
// caption in grey: opaque red (200, 0, 0) becomes (66, 66, 66).
TEST_F(SkinnedBar, DisabledButtonsAreGreyed) {
  bar_->AddButton(SolidPng(50, 45, 0xC80000), "一");
  bar_->SetButtonDisabled(1);
  ShowAndPaint();
  EXPECT_TRUE(Near(At(30, 24), 0x424242, 6)) << std::hex << At(30, 24);
  HoverAt(30, 30);
  Tick();
  EXPECT_EQ(bar_->Model().HotButton(), 0) << "a disabled button ignores the pointer";
}

// An icon file of one colour, 8 x 8 pixels at 32 bits, as ICO files are laid
// out: the directory, one entry, the bitmap header (twice the height, for the
// mask), the pixels bottom-up and an all-opaque mask.
std::string IcoFile(std::uint32_t rgb) {
  std::string out;
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  constexpr int kSide = 8, kPixels = kSide * kSide * 4, kMask = kSide * 4;
  put(0, 2), put(1, 2), put(1, 2);                                          // directory: an icon, one image
  put(kSide, 1), put(kSide, 1), put(0, 1), put(0, 1), put(1, 2), put(32, 2);  // its entry
  put(40 + kPixels + kMask, 4), put(22, 4);
  put(40, 4), put(kSide, 4), put(2 * kSide, 4), put(1, 2), put(32, 2);       // BITMAPINFOHEADER
  for (int i = 0; i < 6; ++i) put(0, 4);
  for (int i = 0; i < kSide * kSide; ++i) put(0xFF000000u | rgb, 4);
  for (int i = 0; i < kMask; ++i) put(0, 1);
  return out;
}

// A button's picture from an icon file, in its colours and greyed.
TEST_F(SkinnedBar, PicturesFromIconFiles) {
  const std::filesystem::path file = PictureFolder() / "red.ico";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << IcoFile(0xC80000);
  }
  const std::string path = file.string();
  EXPECT_TRUE(controls::pictures::IsIconFile(path));
  EXPECT_FALSE(controls::pictures::IsIconFile("no such file.ico"));
  HICON icon = controls::pictures::LoadIconFile(path);
  ASSERT_NE(icon, nullptr);
  DestroyIcon(icon);
  bar_->AddButton("", "一", {.icon_file = path});
  bar_->AddButton("", "二", {.icon_file = path});
  bar_->SetButtonDisabled(2);
  ShowAndPaint();
  // 8 x 8 from x + (60 - 8) / 2 = 26, y + 2.
  EXPECT_TRUE(Near(At(30, 6), 0xC80000, 12)) << std::hex << At(30, 6);
  EXPECT_TRUE(Near(At(65 + 30, 6), 0x424242, 12)) << std::hex << At(65 + 30, 6);
  EXPECT_FALSE(Near(At(24, 6), 0xC80000, 60)) << "left of the picture";
}

// An icon's looks: white stays opaque white, black opaque black; in grey a
// colour takes its grey.
TEST(IconPictures, TheIconLooksOverWhite) {
  constexpr int kSize = 4;
  // Top row white, second black, the rest red (200, 0, 0), all opaque.
  std::vector<std::uint32_t> bits(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) bits[y * kSize + x] = y == 0 ? 0xFFFFFFFF : y == 1 ? 0xFF000000 : 0xFFC80000;
  }
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = kSize;
  header.bV5Height = -kSize;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* pixels = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &pixels, nullptr, 0);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(colour, nullptr);
  std::copy(bits.begin(), bits.end(), static_cast<std::uint32_t*>(pixels));
  HBITMAP mask = CreateBitmap(kSize, kSize, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  skin::core::InitSkinModule();  // GDI+
  for (bool grey : {false, true}) {
    const std::string png = controls::pictures::ScanIconPixelsOverWhite(icon, grey);
    graphics::GfxBitmap shown;
    ASSERT_TRUE(shown.FromBytes(png)) << grey;
    ASSERT_EQ(shown.GetWidth(), static_cast<unsigned>(kSize));
    EXPECT_EQ(shown.GetPixel(1, 0), 0xFFFFFFFFu) << grey;
    EXPECT_EQ(shown.GetPixel(1, 1), 0xFF000000u) << grey;
    EXPECT_EQ(shown.GetPixel(1, 3), grey ? 0xFF424242u : 0xFFC80000u) << grey;
  }
  EXPECT_EQ(controls::pictures::ScanIconPixelsOverWhite(nullptr, true), "");
  EXPECT_EQ(controls::pictures::LoadIconFile("no such file.ico"), nullptr);
  DestroyIcon(icon);
  DeleteObject(colour);
  DeleteObject(mask);
}

}  // namespace
