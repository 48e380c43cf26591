// The skin core on real windows and real GDI+: window records and their
// indices through the window's life, the caption and status-bar geometry
// of a skinned window, nine-grid pictures and composed backgrounds drawn.
#include "skin/apply_skin.hpp"
#include "skin/common_control.hpp"
#include "skin/window_records.hpp"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/background.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/radio_check.hpp"
#include "skin/drop_shadow.hpp"
#include "skin/fade_engine.hpp"
#include "skin/skin_button.hpp"
#include "skin/skin_module.hpp"
#include "skin/skin_test_window.hpp"

namespace skin::core {
namespace {

class SkinWindowTest : public SkinWindowFixture {
 protected:
  HWND MakeButton(HWND parent) {
    return CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 40, 20, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }

};

// Window indices are 1-based positions in the record table, with 0 for no record, while controls
// are numbered from 1 within their family. Destroying window 1 of 3 turns indices 2 and 3 into 1
// and 2, and the properties on the windows and their controls must follow.
TEST_F(SkinWindowTest, RecordsAreIndexedAndMoveDownWhenAWindowGoes) {
  EXPECT_EQ(FindSkinWindowIndex(nullptr), 0);
  HWND w[3] = {MakeWindow(), MakeWindow(), MakeWindow()};
  HWND buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    ApplyWindowSkin(w[i], {});
    EXPECT_EQ(FindSkinWindowIndex(w[i]), i + 1);
    EXPECT_EQ(Property(w[i], win32::property::kOwnIndex), i + 1);
    buttons[i] = MakeButton(w[i]);
    EXPECT_EQ(RegisterSkinControl(i + 1, ControlFamily::kButtons, buttons[i]), 1);  // fills the blank entry
  }
  HWND second = MakeButton(w[2]);
  EXPECT_EQ(RegisterSkinControl(3, ControlFamily::kButtons, second), 2);
  EXPECT_EQ(RegisterSkinControl(3, ControlFamily::kButtons, second), 2);  // once per control
  EXPECT_EQ(SkinRecordAt(3)->Family(ControlFamily::kButtons).Count(), 2);
  // The common-control family counts on its own, so this button gets 1 although the window holds
  // two buttons already, and its window index sits under a separate property name.
  HWND common = MakeButton(w[2]);
  EXPECT_EQ(RegisterSkinControl(3, ControlFamily::kCommonControls, common), 1);
  EXPECT_EQ(Property(common, win32::property::kCommonWindowIndex), 3);

  DestroyWindow(w[0]);
  EXPECT_EQ(SkinWindowCount(), 2);
  EXPECT_EQ(Property(w[1], win32::property::kOwnIndex), 1);
  EXPECT_EQ(Property(w[2], win32::property::kOwnIndex), 2);
  EXPECT_EQ(Property(buttons[1], win32::property::kWindowIndex), 1);
  EXPECT_EQ(Property(buttons[2], win32::property::kWindowIndex), 2);
  EXPECT_EQ(Property(second, win32::property::kWindowIndex), 2);
  EXPECT_EQ(Property(second, win32::property::kOwnIndex), 2);
  EXPECT_EQ(Property(common, win32::property::kCommonWindowIndex), 2);
  EXPECT_EQ(SkinRecordOf(w[2]), SkinRecordAt(2));
}

// The two calls ask for caption heights 30 and 60, so a second call that got through would show in
// the record. The subclass ids of window and button must stay the same as well, since a second
// subclass would handle the same message twice.
TEST_F(SkinWindowTest, SkinningTwiceKeepsOneRecordAndOneSubclass) {
  HWND w = MakeWindow();
  HWND push = MakeChild(w, BS_PUSHBUTTON, 40);
  ApplyWindowSkin(w, {.caption_height = 30});
  const win32::SubclassId first = SkinRecordOf(w)->subclass;
  ASSERT_NE(first, 0u);
  ASSERT_NE(FindSkinButton(push), nullptr);
  const win32::SubclassId button_subclass = FindSkinButton(push)->subclass;
  ApplyWindowSkin(w, {.caption_height = 60});
  EXPECT_EQ(SkinWindowCount(), 1);
  EXPECT_EQ(SkinRecordOf(w)->subclass, first);
  EXPECT_EQ(SkinRecordOf(w)->caption_height, 30);  // the second call changes nothing
  EXPECT_TRUE(win32::IsSubclassed(w, first));
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kButtons).Count(), 1);
  EXPECT_EQ(FindSkinButton(push)->subclass, button_subclass);
  EXPECT_EQ(FindSkinButton(push)->kind, SkinButtonKind::kAnimated);
  // BS_PUSHBUTTON is 0, so these bits were put there by the skin. BS_OWNERDRAW covers several
  // bits, hence the comparison with the whole value instead of a test for nonzero.
  EXPECT_EQ(GetWindowLongPtrW(push, GWL_STYLE) & BS_OWNERDRAW, BS_OWNERDRAW);

  // A button still clicks as it did before the skin.
  int clicks = 0;
  win32::Subclass(w, [&clicks, push](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg == WM_COMMAND && reinterpret_cast<HWND>(m.lparam) == push && HIWORD(m.wparam) == BN_CLICKED) ++clicks;
    return win32::CallNext(m);
  });
  SendMessageW(push, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(push, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  SendMessageW(push, BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 2);
}

// The index property alone proves nothing: value 1 on the plain window names the record of another
// window. The lookup must compare the record's window as well, and the setters must then report
// false instead of changing that record.
TEST_F(SkinWindowTest, AWindowNeverFindsAStaleRecord) {
  HWND skinned = MakeWindow();
  ApplyWindowSkin(skinned, {});
  HWND plain = MakeWindow();
  SetPropW(plain, win32::property::kOwnIndex, reinterpret_cast<HANDLE>(1));  // names a record that is not its own
  EXPECT_EQ(SkinRecordOf(plain), nullptr);
  EXPECT_FALSE(SetSkinWindowSizeLimits(plain, 10, {}, {}, {}));
  EXPECT_FALSE(SetSkinWindowCaptionStyle(plain, {.font_size = 9}));
  EXPECT_FALSE(SetSkinWindowCloseEffect(plain, 1));
  DestroyWindow(skinned);
  EXPECT_EQ(FindSkinWindowIndex(skinned), 0);
  EXPECT_EQ(SkinRecordAt(1), nullptr);
  RemovePropW(plain, win32::property::kOwnIndex);
}

// The caption strip and the status bar of a client 400 wide. A requested caption height of 24 is
// stored as 25, while the 30 asked for in the test of skinning twice is kept.
TEST_F(SkinWindowTest, CaptionAndStatusBarGeometryOfASkinnedWindow) {
  HWND w = MakeWindow();
  ApplyWindowSkin(w, {.caption_height = 24,
                      .status_bar_height = 22,
                      .status_items = std::vector<StatusBarItem>{{100}, {-1}, {50}, {-1}}});
  const SkinWindowRecord& r = *SkinRecordOf(w);
  EXPECT_EQ(r.caption_height, 25);
  ASSERT_EQ(r.caption_buttons.size(), 3u);
  // Three buttons make a strip 95 wide, so it starts at 400 - 95 + 1 = 306. The first button sits
  // 2 further in at 308, the next ones follow in steps of 27, and the close button, 40 wide, ends
  // at 402, past the client's edge.
  EXPECT_EQ(r.strip, (CaptionStrip{306, 0, 95, 22}));
  EXPECT_EQ(r.caption_buttons[0].bounds, (Rect{308, 1, 26, 18}));
  EXPECT_EQ(r.caption_buttons[1].bounds, (Rect{335, 1, 26, 18}));
  EXPECT_EQ(r.caption_buttons[2].bounds, (Rect{362, 1, 40, 18}));
  EXPECT_EQ(r.caption_buttons[2].tooltip, "关闭");
  // The bar is 400 - 6 = 394 wide. The fixed items take 100 + 50 = 150, and the two items of width
  // -1 split the remaining 244 into 122 each, which puts them at 103 and 275.
  EXPECT_EQ(r.status_bar.bar, (Rect{3, 274, 394, 22}));
  ASSERT_EQ(r.status_bar.items.size(), 4u);
  EXPECT_EQ(r.status_bar.items[1], (Rect{103, 274, 122, 22}));
  EXPECT_EQ(r.status_bar.items[3], (Rect{275, 274, 122, 22}));
  EXPECT_EQ(GetWindowLongPtrW(w, GWL_STYLE) & WS_SYSMENU, WS_SYSMENU);

  // Sizing the window lays both out again.
  RECT frame{0, 0, 500, 300};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  // The client is now 500 wide: the strip moves to 500 - 95 + 1 = 406, and the shared items get
  // (494 - 150) / 2 = 172. r still refers to the same record, so the new layout is read through
  // it.
  SetWindowPos(w, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(r.strip.left, 406);
  EXPECT_EQ(r.status_bar.items[1].width, 172);

  HWND bare = MakeWindow(WS_POPUP);
  ApplyWindowSkin(bare, {.framed = false});
  EXPECT_TRUE(SkinRecordOf(bare)->caption_buttons.empty());  // unframed: no close button
  EXPECT_EQ(SkinRecordOf(bare)->status_bar.items.size(), 1u);
}

// Minimize and maximize come from the window style, help and menu from the options, and close from
// the frame unless it is turned off. The order in kinds is the order on screen.
TEST_F(SkinWindowTest, CaptionButtonsFollowTheStyleAndTheOptions) {
  using K = CaptionButtonKind;
  struct Case {
    DWORD style;
    WindowSkinOptions options;
    std::vector<K> kinds;
    std::vector<std::string> tips;
    int strip_width;
  };
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW, {}, {K::kMinimize, K::kMaximize, K::kClose}, {"最小化", "最大化", "关闭"}, 95},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, {}, {K::kClose}, {"关闭"}, 41},
      {WS_OVERLAPPEDWINDOW, {.no_close_button = true}, {K::kMinimize, K::kMaximize}, {"最小化", "最大化"}, 56},
      {WS_POPUP,
       {.help_button = true, .main_menu_button = true},
       {K::kHelp, K::kMainMenu, K::kClose},
       {"帮助", "主菜单", "关闭"},
       95},
      {WS_OVERLAPPEDWINDOW, {.framed = false}, {K::kMinimize, K::kMaximize}, {"最小化", "最大化"}, 56},
      {WS_POPUP, {.framed = false}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    HWND w = MakeWindow(c.style);
    ApplyWindowSkin(w, c.options);
    const SkinWindowRecord& r = *SkinRecordOf(w);
    std::vector<K> kinds;
    std::vector<std::string> tips;
    for (const CaptionButtonRecord& b : r.caption_buttons) kinds.push_back(b.kind), tips.push_back(b.tooltip);
    EXPECT_EQ(kinds, c.kinds) << c.strip_width;
    EXPECT_EQ(tips, c.tips) << c.strip_width;
    EXPECT_EQ(r.strip.width, c.strip_width);
    EXPECT_EQ(r.strip.left, 400 - c.strip_width + 1);  // laid against the client's right edge
    if (!r.caption_buttons.empty()) {
      const Rect& last = r.caption_buttons.back().bounds;
      // Three buttons put the last one at 306 + 2 + 27 * 2 = 362; a lone close button gives 360 +
      // 2 = 362 as well.
      EXPECT_EQ(last.x, r.strip.left + 2 + 27 * static_cast<int>(r.caption_buttons.size() - 1));
      EXPECT_EQ(last.width, c.kinds.back() == K::kClose ? 40 : 26);
    }
    DestroyWindow(w);
  }
}

// The default frame and a requested frame differ here: ApplyWindowSkin counts a missing framed as
// true for the record but as false for the tooltips, so it takes an explicit true to create them.
TEST_F(SkinWindowTest, CaptionTipsOnlyWhenAFrameIsAskedForAndGoWithTheWindow) {
  HWND plain = MakeWindow();
  ApplyWindowSkin(plain, {});  // framed by default, but no tips
  EXPECT_EQ(SkinRecordOf(plain)->caption_tooltips.Handle(), nullptr);
  EXPECT_EQ(SkinRecordOf(plain)->caption_buttons.size(), 3u);

  HWND framed = MakeWindow();
  ApplyWindowSkin(framed, {.framed = true});
  TooltipControl& tips = SkinRecordOf(framed)->caption_tooltips;
  HWND tip = tips.Handle();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tips.ToolCount(), 3);
  TOOLINFOW info{};
  // The older structure size is given because common controls before version 6 reject the larger
  // one.
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = framed;
  info.uId = 3;
  ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(info.rect.left, 362);  // the close button's laid-out rectangle
  EXPECT_EQ(info.rect.right, 402);
  for (UINT id = 1; id <= 3; ++id) tips.DelTool(id);
  EXPECT_EQ(tips.ToolCount(), 0);

  // tips refers into the record that goes with the window, so from here just the saved handle is
  // used.
  DestroyWindow(framed);
  EXPECT_FALSE(IsWindow(tip));

  HWND unframed = MakeWindow();
  ApplyWindowSkin(unframed, {.framed = false});
  EXPECT_EQ(SkinRecordOf(unframed)->caption_tooltips.Handle(), nullptr);
}

// Empty optionals must not be mistaken for values: the size limits fill them with defaults, such
// as 150 for the minimum height, while the caption style keeps what the record has. A colour of 0
// and a glow of false are given values and do replace.
TEST_F(SkinWindowTest, LimitsStyleAndCloseEffectGoToTheRecord) {
  HWND w = MakeWindow();
  ApplyWindowSkin(w, {});
  ASSERT_TRUE(SetSkinWindowSizeLimits(w, 300, {}, {}, {}));
  const SkinWindowRecord& r = *SkinRecordOf(w);
  EXPECT_TRUE(r.size_limits_set);
  EXPECT_EQ(r.min_width, 300);
  EXPECT_EQ(r.min_height, 150);
  EXPECT_EQ(r.max_width, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_TRUE(SetSkinWindowCaptionStyle(w, {.font_size = 12, .text_color = 0, .glow_text = false}));
  EXPECT_EQ(r.caption_style.font_name, "宋体");
  EXPECT_EQ(r.caption_style.text_color, 0u);
  EXPECT_EQ(r.caption_style.glow_color, 0x808080u);
  EXPECT_TRUE(SetSkinWindowCloseEffect(w, 9));
  EXPECT_FALSE(SetSkinWindowCloseEffect(w, 10));
  EXPECT_EQ(r.close_effect, static_cast<CloseEffect>(9));
}

TEST_F(SkinWindowTest, SizeLimitsAnswerTheTrackingSizeOnlyOnceSet) {
  HWND w = MakeWindow();
  ApplyWindowSkin(w, {});
  // The structure starts with 1, 2, 3 and 4, none of which is a limit, so a limit read back must
  // have been written while the message was handled.
  auto ask = [w] {
    MINMAXINFO info{};
    info.ptMinTrackSize = {1, 2};
    info.ptMaxTrackSize = {3, 4};
    SendMessageW(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
  };
  MINMAXINFO before = ask();
  EXPECT_NE(before.ptMinTrackSize.x, 200);  // not limited: the skin leaves the answer alone
  // Just the minimum width and the maximum height are given; the minimum height falls back to 150
  // and the maximum width to the screen's.
  ASSERT_TRUE(SetSkinWindowSizeLimits(w, 320, {}, {}, 700));
  MINMAXINFO limited = ask();
  EXPECT_EQ(limited.ptMinTrackSize.x, 320);
  EXPECT_EQ(limited.ptMinTrackSize.y, 150);
  EXPECT_EQ(limited.ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(limited.ptMaxTrackSize.y, 700);
  RECT frame{0, 0, 100, 100};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  // Windows asks for the tracking sizes again while resizing, so the width of 100 asked for is
  // raised to the minimum of 320.
  SetWindowPos(w, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
  RECT outer{};
  GetWindowRect(w, &outer);
  EXPECT_EQ(outer.right - outer.left, 320);  // sizing stops at the limit
}

TEST_F(SkinWindowTest, StatusBarOperationsWorkOnTheRecordAtAnIndex) {
  HWND w = MakeWindow();
  ApplyWindowSkin(w, {});
  const int index = FindSkinWindowIndex(w);
  SkinWindowRecord& r = *SkinRecordOf(w);
  // No status bar: one blank item of width 0 that the layout keeps at 0.
  ASSERT_EQ(r.status_items.size(), 1u);
  EXPECT_EQ(r.status_items[0].width, 0);
  EXPECT_EQ(r.status_bar.items[0].width, 0);
  EXPECT_EQ(r.status_bar_height, 0);

  // No LayoutStatusBar call follows: building already lays the bar out, and without a list it
  // makes one sharing item over the full 394.
  BuildStatusBar(index, 22, std::nullopt);
  EXPECT_EQ(r.status_bar.bar, (Rect{3, 274, 394, 22}));
  EXPECT_EQ(r.status_bar.items, (std::vector<Rect>{{3, 274, 394, 22}}));
  EXPECT_EQ(r.status_items[0].width, kShareWidth);

  BuildStatusBar(index, 22, std::vector<StatusBarItem>{{100, "就绪"}, {kShareWidth}});
  LayoutStatusBar(index);
  // The fixed item takes 100, so the sharing one starts at 3 + 100 = 103 and gets 394 - 100 = 294.
  EXPECT_EQ(r.status_bar.items, (std::vector<Rect>{{3, 274, 100, 22}, {103, 274, 294, 22}}));
  EXPECT_EQ(r.status_items[0].text, "就绪");

  r.strip.left = 0;
  LayoutCaptionButtons(index);
  EXPECT_EQ(r.strip.left, 306);
  // Indices start at 1 and one window is skinned here, so 0, -1 and index + 1 all miss. A height
  // of 30 reaching the record would show in the last check.
  for (int stale : {0, -1, index + 1}) {  // names no record: nothing happens
    LayoutCaptionButtons(stale);
    BuildStatusBar(stale, 30, std::nullopt);
    LayoutStatusBar(stale);
  }
  EXPECT_EQ(r.status_bar_height, 22);
}

// Covers a control without children, one with a child and one outside any skinned window. Entries
// of destroyed controls are left blank and not closed up, unlike window records, whose indices
// move down.
TEST_F(SkinWindowTest, LateAttachmentRegistersCommonControlsAndContainersOnce) {
  HWND w = MakeWindow();
  ApplyWindowSkin(w, {});
  auto make = [](HWND parent, const wchar_t* kind, int y) {
    return CreateWindowExW(0, kind, L"8888", WS_CHILD | WS_VISIBLE, 10, y, 80, 20, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  };
  HWND link = make(w, L"STATIC", 10);
  HWND second = make(w, L"STATIC", 40);
  HWND panel = make(w, L"STATIC", 70);
  HWND inner = make(panel, L"BUTTON", 0);
  (void)inner;

  AttachSkinToCommonControl(link);
  AttachSkinToCommonControl(link);  // once per control
  LOGFONTW face{};
  // A negative lfHeight is the character height in pixels, so -14 is stored as size 14; the bold
  // weight becomes style 1.
  face.lfHeight = -14;
  face.lfWeight = FW_BOLD;
  wcscpy(face.lfFaceName, L"Tahoma");
  win32::Font font(CreateFontIndirectW(&face));
  SendMessageW(second, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  AttachSkinToCommonControl(second, 0x123456);
  EXPECT_EQ(Property(link, win32::property::kCommonOwnIndex), 1);
  EXPECT_EQ(Property(second, win32::property::kCommonOwnIndex), 2);
  EXPECT_EQ(Property(second, win32::property::kCommonWindowIndex), 1);
  EXPECT_EQ(Property(link, win32::property::kOwnIndex), 0);  // a common control keeps its links under its own names
  const SkinCommonControlRecord* first = FindSkinCommonControl(link);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->font_name, "宋体");  // no font of its own
  EXPECT_EQ(first->font_size, 12.0f);
  EXPECT_EQ(first->background_color, static_cast<ColorRef>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(FindSkinCommonControl(second)->background_color, 0x123456u);
  EXPECT_EQ(FindSkinCommonControl(second)->font_name, "Tahoma");  // its own font
  EXPECT_EQ(FindSkinCommonControl(second)->font_size, 14.0f);
  EXPECT_EQ(FindSkinCommonControl(second)->font_style, 1);
  SkinWindowRecord& record = *SkinRecordOf(w);
  EXPECT_EQ(record.Family(ControlFamily::kCommonControls).Count(), 2);
  EXPECT_EQ(record.Family(ControlFamily::kContainers).Find(link), 0);  // no children: no container

  // A control with children is a container as well, registered once.
  AttachSkinToCommonControl(panel);
  // The panel holds the BUTTON made above, which makes it entry 1 of the containers as well as
  // entry 3 of the common controls.
  EXPECT_EQ(record.Family(ControlFamily::kContainers).Find(panel), 1);
  AttachSkinToContainerOnce(panel);
  AttachSkinToContainerOnce(panel);
  HWND box = make(w, L"STATIC", 100);
  AttachSkinToContainerOnce(box, {.owns_background = true, .alpha = 200, .mode = 1});
  EXPECT_EQ(record.Family(ControlFamily::kContainers).Count(), 2);
  EXPECT_EQ(Property(box, win32::property::kOwnIndex), 2);
  EXPECT_EQ(Property(box, win32::property::kWindowIndex), 1);

  // Controls outside every skinned window are left as they are.
  HWND plain = MakeWindow();
  HWND stray = make(plain, L"STATIC", 10);
  AttachSkinToCommonControl(stray);
  AttachSkinToContainerOnce(stray);
  EXPECT_EQ(Property(stray, win32::property::kCommonOwnIndex), 0);
  EXPECT_EQ(FindSkinCommonControl(stray), nullptr);

  // A destroyed control leaves nothing a new control could find.
  DestroyWindow(box);
  EXPECT_EQ(record.Family(ControlFamily::kContainers).Find(box), 0);
  EXPECT_EQ(record.Family(ControlFamily::kContainers).Find(panel), 1);
  DestroyWindow(link);
  EXPECT_EQ(record.Family(ControlFamily::kCommonControls).Find(link), 0);
  EXPECT_EQ(FindSkinCommonControl(second)->Window(), second);
  HWND later = make(w, L"STATIC", 130);
  // Windows may reuse the handle of a destroyed window, so a new control must not inherit the
  // record of link.
  EXPECT_EQ(FindSkinCommonControl(later), nullptr);
  AttachSkinToCommonControl(later);
  EXPECT_EQ(Property(later, win32::property::kCommonOwnIndex),
            4);  // after the panel; the gone control's entry stays blank
  EXPECT_EQ(FindSkinCommonControl(later)->Window(), later);
  // second still uses font, which is deleted at the end of this scope, so the control goes first.
  DestroyWindow(second);
}

// The column is coded in red and the row in green: region (0, 0) is 0xFF202040 and region (2, 2)
// is 0xFF606040, so a sampled pixel tells which region it came from.
std::uint32_t RegionColour(int col, int row) {
  return 0xFF000000u | static_cast<std::uint32_t>(0x200000 * (col + 1) + 0x2000 * (row + 1) + 0x40);
}
// The guide picture: guides at columns 6 and 13 and rows 3 and 6; each of
// the nine regions its own colour.
std::string GuidePicture() {
  return testpictures::MakePng(20, 10, [](int x, int y) -> std::uint32_t {
    // Guide pixels lie on row 1 and on column 1. They split the 20 x 10 picture into columns 0-5,
    // 6-13 and 14-19 and rows 0-2, 3-6 and 7-9.
    if ((y == 1 && (x == 6 || x == 13)) || (x == 1 && (y == 3 || y == 6))) return kGuideArgb;
    return RegionColour(x < 6 ? 0 : x < 14 ? 1 : 2, y < 3 ? 0 : y < 7 ? 1 : 2);
  });
}

// The image drawn into (x, y, width, height) of a white canvas.
struct Drawn {
  graphics::GfxBitmap canvas;
  bool drew = false;
};
Drawn DrawOnCanvas(NineGridImage& image, NineGridState state, int canvas_width, int canvas_height, RectF to) {
  Drawn out;
  graphics::GfxGraphics g;
  EXPECT_TRUE(out.canvas.Create(canvas_width, canvas_height));
  EXPECT_TRUE(g.FromImage(out.canvas));
  // On opaque white, a pixel the image does not cover reads 0xFFFFFFFF.
  g.Clear(0xFFFFFFFFu);
  image.SetDrawRect(to.x, to.y, to.width, to.height);
  out.drew = image.Draw(g, state);
  return out;
}

TEST_F(SkinWindowTest, NineGridPictureDrawsCornersAndTilesTheRest) {
  NineGridImage image;
  EXPECT_FALSE(image.IsLoaded());
  image.Load(GuidePicture());
  ASSERT_TRUE(image.IsLoaded());
  EXPECT_EQ(image.Size(NineGridState::kHover), (PictureSize{20, 10}));
  // The guides at columns 6 and 13 and rows 3 and 6 are left out, so the centre covers columns 7
  // to 12 and rows 4 to 5: {7, 4, 6, 2}.
  EXPECT_EQ(image.Cut(NineGridState::kNormal).parts[kCentre], (RectF{7, 4, 6, 2}));

  Drawn drawn = DrawOnCanvas(image, NineGridState::kNormal, 100, 30, {0, 0, 100, 30});
  ASSERT_TRUE(drawn.drew);
  struct Probe {
    int x, y, col, row;
  };
  // The first four probes are the canvas corners, the next four the edges and the last the centre.
  // Exact colours are expected, so scaling that blends neighbouring regions, or lets a guide pixel
  // through, at one of these points would fail here.
  const Probe probes[] = {{0, 0, 0, 0},  {99, 0, 2, 0},  {0, 29, 0, 2},  {99, 29, 2, 2}, {50, 1, 1, 0},
                          {2, 15, 0, 1}, {97, 15, 2, 1}, {50, 28, 1, 2}, {50, 15, 1, 1}};
  for (const Probe& p : probes) {
    EXPECT_EQ(drawn.canvas.GetPixel(p.x, p.y), RegionColour(p.col, p.row)) << p.x << "," << p.y;
  }

  ResetNineGridImage(image);
  EXPECT_FALSE(image.IsLoaded());
  NineGridImage broken;
  broken.Load("not a picture");
  EXPECT_EQ(broken.Size(NineGridState::kNormal), (PictureSize{0, 0}));
  EXPECT_FALSE(DrawOnCanvas(broken, NineGridState::kNormal, 10, 10, {0, 0, 10, 10}).drew);  // nothing, no division
}

// Without guide pixels the 30 x 30 target sets just the position: 8 x 6 pixels from (4, 4) reach
// column 11 and row 9, and column 12 and row 10 stay white.
TEST_F(SkinWindowTest, PlainPictureIsDrawnWholeAtItsOwnSize) {
  NineGridImage image;
  image.Load(testpictures::MakePng(8, 6, [](int, int) { return 0xFF2040A0u; }));
  Drawn drawn = DrawOnCanvas(image, NineGridState::kDisabled, 40, 40, {4, 4, 30, 30});
  graphics::GfxBitmap& canvas = drawn.canvas;
  EXPECT_EQ(canvas.GetPixel(4, 4), 0xFF2040A0u);
  EXPECT_EQ(canvas.GetPixel(11, 9), 0xFF2040A0u);
  EXPECT_EQ(canvas.GetPixel(12, 9), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.GetPixel(11, 10), 0xFFFFFFFFu);
}

// The mean colour is a ColorRef, with red in the low byte, so a picture of ARGB 0xFF336699 gives
// 0x996633. Bytes that are no picture give 0.
TEST_F(SkinWindowTest, BackgroundTakesItsMeanColourAndBlendsItsEdges) {
  std::string uniform = testpictures::MakePng(100, 60, [](int, int) { return 0xFF336699u; });
  EXPECT_EQ(SampleMeanColor(uniform, 2000), 0x996633u);
  EXPECT_EQ(SampleMeanColor("no picture", 2000), 0u);

  // Left half black, the sampled right tenth white: the bands fade to white.
  std::string split = testpictures::MakePng(100, 60, [](int x, int) { return x < 50 ? 0xFF000000u : 0xFFFFFFFFu; });
  std::string composed = ComposeBackgroundBands(split, 0xFFFFFF);
  graphics::GfxBitmap bitmap;
  ASSERT_TRUE(bitmap.FromBytes(composed));
  EXPECT_EQ(bitmap.GetWidth(), 100u);
  EXPECT_EQ(bitmap.GetHeight(), 60u);
  EXPECT_EQ(bitmap.GetPixel(10, 10), 0xFF000000u);   // outside the bands
  // The low byte is blue, which is enough here since the picture and the band colour are black and
  // white. At column 10, over black, it must be above 0xC0 at row 58 and below 0x20 at row 32.
  EXPECT_GT(bitmap.GetPixel(10, 58) & 0xFF, 0xC0u);  // the bottom band reaches the colour
  EXPECT_LT(bitmap.GetPixel(10, 32) & 0xFF, 0x20u);  // and starts from the picture
  graphics::GfxBitmap left;
  ASSERT_TRUE(left.FromBytes(ComposeBackgroundBands(split, 0xFFFFFF, std::nullopt, false)));
  EXPECT_EQ(left.GetPixel(0, 10), 0xFFFFFFFFu);    // the left band is opaque at the edge
  EXPECT_LT(left.GetPixel(29, 10) & 0xFF, 0x10u);  // and nearly clear where it ends
  EXPECT_TRUE(ComposeBackgroundBands("no picture", 0).empty());

  // These modes store the given bytes unchanged, whereas a band mode stores a newly composed
  // picture. The mean colour is sampled all the same.
  for (BackgroundMode mode : {BackgroundMode::kPlain, BackgroundMode::kStretched}) {
    HWND w = MakeWindow();
    ApplyWindowSkin(w, {.background = uniform, .background_mode = mode});
    EXPECT_EQ(SkinRecordOf(w)->background, uniform);  // other modes keep the picture as it is
    EXPECT_EQ(SkinRecordOf(w)->background_mean_color, 0x996633u);
    DestroyWindow(w);
  }
}

// The shadow passes its click to the owner as a press on the caption when the owner's record
// allows it. The count is read right after SendMessageW with no messages pumped, so the press must
// arrive by a direct send.
TEST_F(SkinWindowTest, AClickOnTheShadowDragsItsWindowOnlyWhenAsked) {
  ASSERT_TRUE(SkinModuleResources().shadow_class_registered);
  HWND owner = MakeWindow();
  ApplyWindowSkin(owner, {});
  int drags = 0;
  win32::Subclass(owner, [&drags](const win32::WindowMessage& m) -> LRESULT {
    // Passed on, this message would start the system's modal move loop, which would hold up the
    // test.
    if (m.msg == WM_NCLBUTTONDOWN && m.wparam == HTCAPTION) {
      ++drags;
      return 0;  // no move loop in the test
    }
    return win32::CallNext(m);
  });
  HWND shadow = CreateShadowWindow(owner);
  ASSERT_NE(shadow, nullptr);
  windows_.push_back(shadow);
  SendMessageW(shadow, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(drags, 0);
  // The shadow exists already, so the flag has to be read at the click and not when the shadow is
  // made.
  SkinRecordOf(owner)->drag_anywhere = true;
  SendMessageW(shadow, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(drags, 1);
  DestroyWindow(shadow);
}

// Plays a paint by hand with DCs of known content: the background comes out of frame_buffer_dc,
// and the control's picture goes back into composite_dc. The two buffers belong to the record,
// while the DC that PaintParentBackground returns is the caller's to release.
TEST_F(SkinWindowTest, ControlsPaintOverThePictureBehindThemAndGiveTheirDcsBack) {
  const int before = RegisteredMemoryDcCount();
  HWND w = MakeWindow();
  ApplyWindowSkin(w, {});
  HWND button = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE, 50, 40, 30, 20, w, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  SkinWindowRecord& record = *SkinRecordOf(w);
  RECT outer{};
  GetWindowRect(w, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  // From here the record owns both DCs; destroying the window releases them, so the test does not.
  record.frame_buffer_dc = CreateRegisteredMemoryDc(width, height);
  record.composite_dc = CreateRegisteredMemoryDc(width, height);
  ASSERT_TRUE(record.frame_buffer_dc && record.composite_dc);
  const RECT at = GetWindowRectInSkinWindow(button);
  // One black pixel on white at the button's top left corner makes an offset error of a single
  // pixel visible.
  RECT all{0, 0, width, height}, marker{at.left, at.top, at.left + 1, at.top + 1};
  FillRect(record.frame_buffer_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(record.frame_buffer_dc, &marker, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

  RECT client{};
  GetClientRect(button, &client);
  HDC dc = PaintParentBackground(button, client);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetPixel(dc, 0, 0), 0u);  // the picture at the button's own place
  EXPECT_EQ(GetPixel(dc, 1, 1), 0xFFFFFFu);

  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  BlitBackgroundToControl(button, dc, true);
  EXPECT_EQ(GetPixel(record.composite_dc, at.left, at.top), GetPixel(dc, 0, 0));
  EXPECT_EQ(GetPixel(record.composite_dc, at.left - 1, at.top), 0u);  // nothing outside the control
  EXPECT_TRUE(ReleaseMemoryDc(dc));
  EXPECT_FALSE(ReleaseMemoryDc(dc));  // released before
  EXPECT_FALSE(ReleaseMemoryDc(nullptr));

  HWND plain = MakeWindow();
  EXPECT_EQ(PaintParentBackground(plain, client), nullptr);  // no skinned window: no DC kept
  // The 2 are the record's buffers: the button's DC has been released, and the failed call for the
  // plain window registered none.
  EXPECT_EQ(RegisteredMemoryDcCount(), before + 2);
  DestroyWindow(w);
  EXPECT_EQ(RegisteredMemoryDcCount(), before);  // the window's DCs went with its record
}

// The table owns what it is handed: a registered DC holds the bitmap given
// to it, and releasing the DC deletes both, once, whatever else the table
// holds and however its entries move when one goes.
TEST(MemoryDcTable, TakesTheBitmapOverAndDeletesItWithItsDcOnly) {
  const int before = RegisteredMemoryDcCount();
  std::uint32_t* bits = nullptr;
  win32::Bitmap given = win32::MakeDibSection(4, 4, &bits);
  ASSERT_TRUE(given);
  // The raw handle is kept because given is empty after the move, and the checks below need to
  // recognise the bitmap.
  const HBITMAP bitmap = given.get();
  HDC first = CreateRegisteredMemoryDc(4, 4);
  HDC taken = RegisterBitmapInMemoryDc(std::move(given));
  HDC last = CreateRegisteredMemoryDc(4, 4);
  ASSERT_TRUE(first && taken && last);
  EXPECT_EQ(given.get(), nullptr);  // handed over, not shared
  EXPECT_EQ(GetCurrentObject(taken, OBJ_BITMAP), bitmap);
  SetPixel(taken, 1, 2, RGB(10, 20, 30));
  // Pixel (1, 2) is word 2 * 4 + 1 = 9 of the 4-wide section. A DIB word holds red above green and
  // blue, so RGB(10, 20, 30) reads 0x0A141E, not in COLORREF order; the top byte carries no colour
  // and is masked off.
  EXPECT_EQ(bits[2 * 4 + 1] & 0xFFFFFFu, 0x0A141Eu);  // drawing on the DC reaches the given pixels
  EXPECT_EQ(RegisteredMemoryDcCount(), before + 3);

  // Removing the first entry shifts the other two, so a table that mixed up DCs and bitmaps while
  // moving them would now own the wrong pairs.
  ASSERT_TRUE(ReleaseMemoryDc(first));  // the later entries move down
  // GetObjectType answers 0 for a handle that has been deleted, which is how the cases tell dead
  // objects from living ones.
  const struct {
    const char* name;
    HGDIOBJ object;
    DWORD type;
  } after_first[] = {
      {"the first DC", first, 0},
      {"the taken DC", taken, OBJ_MEMDC},
      {"the taken bitmap", bitmap, OBJ_BITMAP},
      {"the last DC", last, OBJ_MEMDC},
      {"the last DC's bitmap", GetCurrentObject(last, OBJ_BITMAP), OBJ_BITMAP},
  };
  for (const auto& c : after_first) EXPECT_EQ(GetObjectType(c.object), c.type) << c.name;

  ASSERT_TRUE(ReleaseMemoryDc(taken));
  EXPECT_EQ(GetObjectType(taken), 0u);
  EXPECT_EQ(GetObjectType(bitmap), 0u) << "the given bitmap goes with its DC";
  EXPECT_FALSE(ReleaseMemoryDc(taken));  // released before
  EXPECT_EQ(GetObjectType(last), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_TRUE(ReleaseMemoryDc(last));
  EXPECT_EQ(RegisteredMemoryDcCount(), before);
  EXPECT_EQ(RegisterBitmapInMemoryDc(win32::Bitmap()), nullptr);  // nothing to hold: nothing registered
  EXPECT_EQ(RegisteredMemoryDcCount(), before);
}

// Dispatches the thread's messages until no fade runs (or a second has
// passed); the highest step count seen.
int RunFades() {
  int highest = 0;
  const DWORD until = GetTickCount() + 1000;
  // If the deadline ends the loop, the table is still not empty, and the callers check for that.
  while (!RunningFades().empty() && GetTickCount() < until) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&msg);
      // Sampled after each dispatched message, because a finished fade leaves the table and takes
      // its step count with it.
      for (const FadeAnimation& f : RunningFades()) highest = std::max(highest, f.step_count);
    }
    Sleep(5);
  }
  return highest;
}

// A fade takes over its source DC and releases it however it ends: run through, stopped, or cut
// off by its window's destruction. The target stays with the caller, which is why one DC more than
// at the start is registered after the first fade.
TEST_F(SkinWindowTest, AFadeBlendsNineTimesAndEmptiesItsTable) {
  const int dcs = RegisteredMemoryDcCount();
  HDC target = CreateRegisteredMemoryDc(80, 24);
  HDC source = CreateRegisteredMemoryDc(80, 24);
  RECT area{0, 0, 80, 24};
  FillRect(target, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FillRect(source, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  StartFade({.width = 80, .height = 24, .source_dc = source, .target_dc = target});
  ASSERT_EQ(RunningFades().size(), 1u);
  EXPECT_EQ(RunFades(), kFadeSteps);
  EXPECT_TRUE(RunningFades().empty());
  EXPECT_GT(GetPixel(target, 40, 12) & 0xFF, 0xF0u);  // the new picture has all but replaced the old
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs + 1);      // the source went with the fade
  ReleaseMemoryDc(target);

  // Two fades stopped at once; a fade on a window that goes ends unseen.
  HWND w = MakeWindow();
  for (int i = 0; i < 2; ++i) {
    StartFade({.window = w, .width = 10, .height = 10, .source_dc = CreateRegisteredMemoryDc(10, 10)});
  }
  StopAllFades();
  EXPECT_TRUE(RunningFades().empty());
  StopAllFades();
  StartFade({.window = w, .width = 10, .height = 10, .source_dc = CreateRegisteredMemoryDc(10, 10)});
  // The window goes while a fade on it is still listed; by the time RunFades returns, the fade
  // must be off the list and its source released.
  DestroyWindow(w);
  RunFades();
  EXPECT_TRUE(RunningFades().empty());
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);
}

std::vector<graphics::GfxPointF> RoundRectPoints(bool whole, int r) {
  graphics::GfxGraphicsPath path;
  EXPECT_TRUE(path.Create());
  EXPECT_TRUE(whole ? AddRoundRectPathI(path, 0, 0, 40, 20, r) : AddRoundRectPathF(path, 0, 0, 40, 20, r));
  std::vector<graphics::GfxPointF> points;
  path.GetPathPoints(points);
  return points;
}
// The floats are compared exactly, which works because radii clamped to the same value go through
// the same arithmetic.
bool SamePoints(const std::vector<graphics::GfxPointF>& a, const std::vector<graphics::GfxPointF>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  }
  return true;
}

// In a 40 x 20 rectangle radius 0 gives the path of 1, and 500 that of 100, so both ends are
// clamped. Radii 5 and 10 must still differ, or a clamp to one fixed value would pass too.
TEST_F(SkinWindowTest, RoundedRectanglesClampTheirCornersAndDifferByVariant) {
  for (bool whole : {false, true}) {
    EXPECT_TRUE(SamePoints(RoundRectPoints(whole, 0), RoundRectPoints(whole, 1))) << whole;
    EXPECT_TRUE(SamePoints(RoundRectPoints(whole, 500), RoundRectPoints(whole, 100))) << whole;
    EXPECT_FALSE(SamePoints(RoundRectPoints(whole, 5), RoundRectPoints(whole, 10))) << whole;
  }
  auto f = RoundRectPoints(false, 10), i = RoundRectPoints(true, 10);
  EXPECT_FALSE(SamePoints(f, i));
  float max_x = 0, max_y = 0;
  for (auto p : f) max_x = std::max(max_x, p.x), max_y = std::max(max_y, p.y);
  EXPECT_EQ(max_x, 40.0f);  // the float variant ends exactly on the right and bottom edges
  EXPECT_EQ(max_y, 20.0f);
}

// The canvas is mid grey, 0x80, which counts neither as dark (below 0x40) nor as light (above
// 0xA0). Dark pixels thus come from the black text and light ones from the white glow.
TEST_F(SkinWindowTest, GlowingTextHasAHaloAroundDarkLetters) {
  graphics::GfxBitmap canvas;
  graphics::GfxGraphics g;
  ASSERT_TRUE(canvas.Create(80, 30));
  ASSERT_TRUE(g.FromImage(canvas));
  g.Clear(0xFF808080u);
  DrawTextInRect(g, "8888", {0, 0, 80, 30},
                 {.text_color = 0, .glow_color = 0xFFFFFF, .font_size = 20.0f, .vertical_alignment = 1});
  EXPECT_EQ(g.GdipGetTextRenderingHint(), 3);
  DrawTextInRect(g, "8", {0, 0, 3, 2}, {});  // too small for a halo: no division by zero
  g.Delete();
  int dark = 0, light = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 80; ++x) {
      std::uint32_t grey = canvas.GetPixel(x, y) & 0xFF;
      dark += grey < 0x40;
      light += grey > 0xA0;
    }
  }
  EXPECT_GT(dark, 10);   // the letters
  EXPECT_GT(light, 10);  // the glow around them
}

// A radio button 80 x 20 drawn on grey; the pixel at (x, y) as 0xRRGGBB.
graphics::GfxBitmap Radio(const ButtonLook& look) {
  graphics::GfxBitmap canvas;
  graphics::GfxGraphics g;
  EXPECT_TRUE(canvas.Create(80, 20));
  EXPECT_TRUE(g.FromImage(canvas));
  g.Clear(0xFF808080u);
  DrawRadioButton(g, 0, 0, 80, 20, look, {.text = "8888"}, 0xDDCA22);
  return canvas;
}

// Pixel (6, 10) lies inside the circle and (0, 10) just outside it. Red tells the dot from the
// white circle, because the accent 0xDDCA22 is a ColorRef whose red is 0x22, while white has 0xFF.
TEST_F(SkinWindowTest, RadioButtonShowsItsDotItsGlowAndItsText) {
  graphics::GfxBitmap plain = Radio({});
  graphics::GfxBitmap checked = Radio({.checked = true});
  graphics::GfxBitmap hover = Radio({.hover = true});
  auto red = [](graphics::GfxBitmap& b, int x, int y) { return (b.GetPixel(x, y) >> 16) & 0xFF; };
  EXPECT_GT(red(plain, 6, 10), 0xC0u);            // the white circle
  EXPECT_LT(red(checked, 6, 10), 0x90u);          // the dot's accent edge (red 0x22)
  EXPECT_EQ(plain.GetPixel(0, 10), 0xFF808080u);  // outside the circle: the background
  EXPECT_NE(hover.GetPixel(0, 10), 0xFF808080u);  // the hover glow rings the circle
  int ink = 0;
  // The background's red is 0x80, so a value under 0x40 between columns 15 and 59 of row 10 has to
  // be text.
  for (int x = 15; x < 60; ++x) ink += red(plain, x, 10) < 0x40;
  EXPECT_GT(ink, 0);  // the text starts right of the circle
}

// The children exist before the window is skinned, so the attachers find them. The second call to
// ApplyWindowSkin must leave four entries, not eight.
TEST_F(SkinWindowTest, SkinnedRadioButtonsPaintOverTheWindowPicture) {
  HWND w = MakeWindow();
  HWND radio = MakeChild(w, BS_AUTORADIOBUTTON, 10);
  HWND other = MakeChild(w, BS_AUTORADIOBUTTON, 40);
  HWND plain_radio = MakeChild(w, BS_RADIOBUTTON, 70);
  HWND check = MakeChild(w, BS_AUTOCHECKBOX, 100);
  HWND push = MakeChild(w, BS_PUSHBUTTON, 130);
  ApplyWindowSkin(w, {});
  ApplyWindowSkin(w, {});
  EXPECT_EQ(Property(push, win32::property::kOwnIndex), 1);  // push buttons are taken before radio buttons
  EXPECT_EQ(Property(radio, win32::property::kOwnIndex), 2);
  EXPECT_EQ(Property(other, win32::property::kOwnIndex), 3);
  EXPECT_EQ(Property(radio, win32::property::kWindowIndex), 1);
  // The disabled colour is kept on the control as a window property, the same one
  // PaintAnimatedButton reads back while drawing.
  EXPECT_EQ(Property(radio, win32::property::kDisabledTextColour), 0x606060);
  EXPECT_EQ(Property(plain_radio, win32::property::kOwnIndex), 0);
  EXPECT_EQ(Property(check, win32::property::kOwnIndex), 4);  // check boxes are taken with the radio buttons
  SkinWindowRecord& record = *SkinRecordOf(w);
  EXPECT_EQ(record.Family(ControlFamily::kButtons).Count(), 4);

  GiveGreyPicture(w, record);
  const RECT at = GetWindowRectInSkinWindow(radio);
  auto red = [&](int x, int y) { return GetRValue(GetPixel(record.composite_dc, at.left + x, at.top + y)); };

  // Counted after GiveGreyPicture, so that whatever it registers is not taken for a DC the paints
  // have kept.
  const int dcs = RegisteredMemoryDcCount();
  // Setting the check repaints at once: composite_dc is read right after the message, with none
  // pumped in between.
  SendMessageW(radio, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_GT(red(6, 10), 0xC0);  // the white circle
  const COLORREF ring = GetPixel(record.composite_dc, at.left, at.top + 10);
  EXPECT_EQ(ring, GetPixel(record.frame_buffer_dc, at.left, at.top + 10));  // the picture around it
  SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_LT(red(6, 10), 0x90);  // the accent dot
  SendMessageW(radio, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_NE(GetPixel(record.composite_dc, at.left, at.top + 10), ring);  // the hover glow
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);                               // every paint gives its DC back

  // The record keeps a narrow copy of the text, which has to follow the window text. The radio
  // button is entry 2, after the push button.
  SendMessageW(radio, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"新"));
  EXPECT_EQ(record.Family(ControlFamily::kButtons).At(2).button->text, "新");

  // These options belong to the module and not to a window, so they are reset below; left alone,
  // they would keep auto-attach off for tests that follow.
  SetSkinControlOptions(false, std::nullopt, std::nullopt);
  HWND w2 = MakeWindow();
  HWND radio2 = MakeChild(w2, BS_AUTORADIOBUTTON, 10);
  ApplyWindowSkin(w2, {});
  EXPECT_EQ(Property(radio2, win32::property::kOwnIndex), 0);  // auto-attach off
  ResetSkinModuleOptions();
}

TEST_F(SkinWindowTest, CheckMarkGlyphIsTintedWithTheAccent) {
  std::string mark = testpictures::MakePng(13, 12, [](int x, int y) -> std::uint32_t {
    if (x == 3 && y == 3) return 0xFF3B983Fu;  // (59, 152, 63)
    if (x == 4 && y == 4) return 0x10DEDAD9u;  // near white, transparent
    return 0x00FFFFFFu;
  });
  graphics::GfxBitmap glyph;
  ASSERT_TRUE(glyph.FromBytes(BuildCheckMarkGlyph(mark, 0xDDCA22)));
  // The expected values fit a multiply by the accent (34, 202, 221) with fractions dropped: 59 *
  // 34 / 255 = 7, 152 * 202 / 255 = 120, 63 * 221 / 255 = 54. The alpha fits the mean distance
  // from white, (196 + 103 + 192) / 3, rounded to 164.
  EXPECT_EQ(glyph.GetPixel(3, 3), 0xA4077836u);  // (7, 120, 54) at alpha 164
  // The source alpha of 16 does not count: the distances 33, 37 and 38 from white average 36.
  EXPECT_EQ(glyph.GetPixel(4, 4), 0x241DACBCu);  // (29, 172, 188) at alpha 36
  // Multiplying would turn white into the accent colour, so white is a case of its own.
  EXPECT_EQ(glyph.GetPixel(0, 0), 0x00FFFFFFu);  // pure white keeps colour and alpha
  EXPECT_TRUE(BuildCheckMarkGlyph("no picture", 0xDDCA22).empty());
}

}  // namespace
}  // namespace skin::core
