// Skinned popup menus, close effects, the working-set trim and the drop
// shadow, on real windows under the platform.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/close_effects.hpp"
#include "skin/core/close_effect_steps.hpp"
#include "skin/drop_shadow.hpp"
#include "skin/owner_draw.hpp"
#include "skin/popup_menu.hpp"
#include "skin/skin_test_window.hpp"
#include "skin/working_set.hpp"

namespace skin::core {
namespace {

using Fixture = SkinWindowFixture;

LONG_PTR ExStyle(HWND w) { return GetWindowLongPtrW(w, GWL_EXSTYLE); }

// Converts the edges of a screen rectangle into position and size, the form that the plans and
// expected shadow places use, so that results compare directly.
Rect WindowPlace(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Reads the composed screen, not the window's own surface, so the result includes layered blending
// and whatever lies on top. The probed window must be visible and uncovered at that point.
COLORREF ScreenPixel(int x, int y) {
  win32::WindowDc screen(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  return c;
}

// Empties this thread's queue and returns without waiting for more. A WM_PAINT comes back for as
// long as its window has an invalid area, so the loop ends only if each paint handler validates
// its window, as BeginPaint does in ShowRed.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// A visible window painted red all over.
HWND ShowRed(HWND w) {
  win32::Subclass(w, [](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(m.hwnd, &ps);
      RECT all{};
      GetClientRect(m.hwnd, &all);
      win32::FillSolid(dc, all, RGB(255, 0, 0));
      EndPaint(m.hwnd, &ps);
      return 0;
    }
    // Answering 1 tells the system that the background is dealt with, so no other colour shows
    // before the red.
    if (m.msg == WM_ERASEBKGND) return 1;
    return win32::CallNext(m);
  });
  ShowWindow(w, SW_SHOWNORMAL);
  // Sends the pending WM_PAINT at once, so the red is painted before the caller starts an effect
  // or reads pixels.
  UpdateWindow(w);
  Pump();
  return w;
}

// ---- Layered style and close effects ----

TEST_F(Fixture, LayeredStyleAddsOnlyWhatIsMissing) {
  // The rows give the two style bits before and after the call. Without click-through only a
  // missing layered bit is added. With click-through both bits are added only to a window that has
  // neither: 0 becomes L | T, while L alone and T alone stay as they were.
  struct Case {
    LONG_PTR before;
    bool click_through;
    LONG_PTR after;
  };
  const LONG_PTR L = WS_EX_LAYERED, T = WS_EX_TRANSPARENT;
  const Case cases[] = {
      {0, false, L}, {T, false, T | L}, {L, false, L},        {0, true, L | T},
      {L, true, L},  {T, true, T},      {L | T, true, L | T},
  };
  HWND w = MakeWindow(WS_POPUP);
  for (const Case& c : cases) {
    // Overwrites the whole extended style, so no row depends on what the row before it left
    // behind.
    SetWindowLongPtrW(w, GWL_EXSTYLE, c.before);
    SetLayeredStyle(w, c.click_through);
    // The mask leaves out other extended style bits, which the rows say nothing about.
    EXPECT_EQ(ExStyle(w) & (L | T), c.after) << c.before << " " << c.click_through;
    EXPECT_EQ(HasLayeredStyle(w), (c.after & L) != 0);
  }
  // Starting from both bits shows that clearing takes away the layered bit and leaves the
  // transparent one.
  SetWindowLongPtrW(w, GWL_EXSTYLE, L | T);
  ClearLayeredStyle(w);
  EXPECT_EQ(ExStyle(w) & (L | T), T);
  SetLayeredStyle(nullptr, true);  // nothing to do, nothing done
  EXPECT_FALSE(HasLayeredStyle(nullptr));
}

// Swaps the effects' pause for a recorder. No time is spent waiting, and each step is captured at
// the moment it would have been held on screen.
class CloseEffectTest : public Fixture {
 protected:
  struct Seen {
    int pause;
    Rect place;
    COLORREF centre;
  };
  void SetUp() override {
    // The recorder reads window_, so a test must set that member before it plays an effect. A
    // window at 120, 90 sized 300 x 200 is sampled at its centre, 270, 190.
    SetCloseEffectPause([this](int ms) {
      const Rect p = WindowPlace(window_);
      seen_.push_back({ms, p, ScreenPixel(p.x + p.width / 2, p.y + p.height / 2)});
    });
  }
  void TearDown() override {
    // The recorder captures this fixture, so it has to be unset before the fixture goes, or a
    // later effect would call into a dead object.
    SetCloseEffectPause(nullptr);
    Fixture::TearDown();
  }
  HWND window_ = nullptr;
  std::vector<Seen> seen_;
};

TEST_F(CloseEffectTest, EveryEffectMovesTheWindowThroughItsStepsAndLeavesItLayered) {
  for (int number = 1; number <= 9; ++number) {
    SCOPED_TRACE(number);
    seen_.clear();
    // Each effect gets a fresh window, because the one before it ends up layered and moved.
    window_ = ShowRed(MakeWindow(WS_POPUP, 300, 200));
    MoveWindow(window_, 120, 90, 300, 200, TRUE);
    Pump();
    const auto effect = static_cast<CloseEffect>(number);
    // The plan is worked out from the starting place and so must come before the effect, which
    // moves the window.
    const auto plan = PlanCloseEffect(effect, WindowPlace(window_));
    PlayCloseEffect(window_, effect);
    // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(seen_.size(), plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
      EXPECT_EQ(seen_[i].pause, plan[i].pause_ms) << i;
      // A step with no width or no height is compared by its pause alone; its place is left
      // unchecked.
      if (plan[i].place.width > 0 && plan[i].place.height > 0) {
        EXPECT_EQ(seen_[i].place, plan[i].place) << i;
      }
    }
    EXPECT_TRUE(HasLayeredStyle(window_));
    DestroyWindow(window_);
  }
}

TEST_F(CloseEffectTest, FadePausesAndShowsTheWindowsPicture) {
  window_ = ShowRed(MakeWindow(WS_POPUP, 300, 200));
  PlayCloseEffect(window_, CloseEffect::kFade);
  std::vector<int> pauses;
  for (const Seen& s : seen_) pauses.push_back(s.pause);
  // The gaps between the pauses grow by three: 6, 9, 12, 15, 18. The next gap would be 21 and take
  // 17 below zero, and from there on the list holds 1.
  EXPECT_EQ(pauses, (std::vector<int>{77, 71, 62, 50, 35, 17, 1, 1, 1, 1}));
  // At opacity 230 the captured picture still shows: red over the desktop.
  ASSERT_FALSE(seen_.empty());
  // The bounds hold over any desktop colour. At 230 of 255, red contributes about 230 by itself,
  // well above 180, and the desktop adds at most about 25 to green, well below 60.
  EXPECT_GT(GetRValue(seen_.front().centre), 180) << std::hex << seen_.front().centre;
  EXPECT_LT(GetGValue(seen_.front().centre), 60) << std::hex << seen_.front().centre;
}

TEST_F(CloseEffectTest, NothingPlaysForNoEffectOrAWindowNotShown) {
  window_ = ShowRed(MakeWindow(WS_POPUP, 300, 200));
  // These numbers lie just outside the effects 1 to 9, on both sides, plus a negative one. They
  // must leave no pause behind and not even set the layered style.
  for (int number : {0, 10, -1}) PlayCloseEffect(window_, static_cast<CloseEffect>(number));
  EXPECT_TRUE(seen_.empty());
  EXPECT_FALSE(HasLayeredStyle(window_));
  // From here on the effect number is valid, so only the hidden state can stop it from playing.
  ShowWindow(window_, SW_HIDE);
  PlayCloseEffect(window_, CloseEffect::kRollUp);
  EXPECT_TRUE(seen_.empty()) << "a hidden window is not shown again by an effect";
  EXPECT_FALSE(HasLayeredStyle(window_));
  PlayCloseEffect(nullptr, CloseEffect::kFade);
  EXPECT_TRUE(seen_.empty());
}

// ---- Working-set trim ----

TEST(WorkingSetTrim, WritesAndStartsNothing) {
  wchar_t temp[MAX_PATH] = {}, dir[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // With 0 as its number argument the call also creates a file of the unique name it picks. That
  // file is deleted so that a folder can take the name.
  GetTempFileNameW(temp, L"ws", 0, dir);
  DeleteFileW(dir);
  ASSERT_TRUE(CreateDirectoryW(dir, nullptr));
  wchar_t saved[MAX_PATH] = {};
  // A result of 0 is taken to mean that the variable was not set. In that case the restore below
  // passes null, which removes the variable again instead of leaving it empty.
  const DWORD had = GetEnvironmentVariableW(L"windir", saved, MAX_PATH);
  // Points the Windows folder at the new empty one, so a file written there by the trim would be
  // found below.
  SetEnvironmentVariableW(L"windir", dir);
  // Runs the trim with the option on and off, since neither setting may leave a file.
  for (bool disabled : {true, false}) {
    SkinModuleOptions().working_set_trim_disabled = disabled;
    TrimWorkingSet();
  }
  // The options are shared by the whole module, so they are put back before other tests run.
  ResetSkinModuleOptions();
  SetEnvironmentVariableW(L"windir", had ? saved : nullptr);
  const std::wstring tool = std::wstring(dir) + L"\\empty.exe";
  EXPECT_EQ(GetFileAttributesW(tool.c_str()), INVALID_FILE_ATTRIBUTES);
  // RemoveDirectoryW fails on a folder with anything in it, so success also proves that no file of
  // another name was written.
  EXPECT_TRUE(RemoveDirectoryW(dir)) << "the folder stays empty";
}

// ---- Popup menus ----

class PopupMenuTest : public Fixture {
 protected:
  void SetUp() override {
    // The table is global, and clearing it first makes the record below number 1, the number that
    // the encoded item data refers to.
    SkinMenuTable().clear();
    menu_ = CreatePopupMenu();
    SkinMenuRecord record;
    record.menu = menu_;
    record.item_width = 140;
    record.item_height = 26;
    record.items.resize(3);
    record.items[0].text = "打开";
    record.items[1].separator = true;
    record.items[2].text = "关闭";
    SkinMenuTable().push_back(record);
    for (int item = 1; item <= 3; ++item) {
      // For an owner-drawn item the last argument is no string but a value that comes back as
      // itemData in the measure and draw messages. Menu and item numbers both start at 1, so item
      // 2 is the separator, and the command ids run from 101 to 103.
      AppendMenuW(menu_, MF_OWNERDRAW | (item == 2 ? MF_DISABLED : 0), 100 + item,
                  reinterpret_cast<const wchar_t*>(EncodeMenuItemData(1, item)));
    }
    // A plain text menu that is never entered in the table, for the case where the skin must keep
    // out.
    plain_ = CreatePopupMenu();
    AppendMenuW(plain_, MF_STRING, 201, L"plain");
  }
  void TearDown() override {
    DestroyMenu(menu_);
    DestroyMenu(plain_);
    SkinMenuTable().clear();
    // Drops a hook that a failed test may have left, so that it can't reach the next test.
    RemoveMenuPopupHook();
    Fixture::TearDown();
  }

  // What the window procedure saw during one run of the menu. The item pixel stays CLR_INVALID if
  // no item was drawn.
  struct Seen {
    int measured = 0, drawn = 0;
    bool idle = false, watchdog = false, menu_window_skinned = false;
    std::vector<int> item_heights;
    COLORREF item_pixel = CLR_INVALID;
  };

  // Opens the menu from a skinned window that answers the menu messages as
  // the form procedure does, and closes it with Escape once the menu loop is
  // idle (a watchdog ends it if it never is).
  Seen Open(HMENU menu) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 300, 200);
    ApplyWindowSkin(w, {});
    Seen seen;
    RECT first_item{};
    win32::Subclass(w, [&seen, &first_item, menu](const win32::WindowMessage& m) -> LRESULT {
      switch (m.msg) {
        case WM_INITMENUPOPUP:
          // WM_INITMENUPOPUP carries the menu handle in wparam. Table indexes start at 1, so a
          // menu outside the table installs no hook.
          if (FindSkinMenuIndex(reinterpret_cast<HMENU>(m.wparam)) > 0) InstallMenuPopupHook();
          break;
        case WM_MEASUREITEM:
          // A wparam of 0 marks a measure request that comes from a menu and not from a control.
          if (m.wparam == 0) {
            MeasureSkinMenuItem(m.hwnd, *reinterpret_cast<MEASUREITEMSTRUCT*>(m.lparam));
            ++seen.measured;
          }
          break;
        case WM_DRAWITEM:
          if (const auto& d = *reinterpret_cast<DRAWITEMSTRUCT*>(m.lparam);
              DrawOwnerDrawnItem(FindSkinWindowIndex(m.hwnd), d)) {
            // Keeps the rectangle of the first item drawn, which places the pixel probe once the
            // menu is idle.
            if (seen.drawn == 0) first_item = d.rcItem;
            ++seen.drawn;
            // TRUE reports the item as drawn. An item that the skin doesn't draw falls through to
            // the next procedure.
            return TRUE;
          }
          break;
        case WM_ENTERIDLE:
          // The menu loop can report idle many times; the flag makes the readings and the Escape
          // key happen once. For MSGF_MENU, lparam is the menu window.
          if (m.wparam == MSGF_MENU && !seen.idle) {
            seen.idle = true;
            HWND menu_window = reinterpret_cast<HWND>(m.lparam);
            seen.menu_window_skinned = IsSkinnedPopupMenu(menu_window);
            // Brings pending painting to the screen before the pixel is read.
            UpdateWindow(menu_window);
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
              RECT r{};
              GetMenuItemRect(m.hwnd, menu, i, &r);
              seen.item_heights.push_back(r.bottom - r.top);
            }
            RECT place{};
            GetWindowRect(menu_window, &place);
            if (seen.drawn > 0) {
              seen.item_pixel = ScreenPixel(place.left + first_item.right - 8, place.top + first_item.top + 4);
            }
            // Posted, not sent, because the menu loop takes its keys from the message queue. The
            // loop then closes the menu by its normal path.
            PostMessageW(menu_window, WM_KEYDOWN, VK_ESCAPE, 0);
          }
          break;
        case WM_TIMER:
          if (m.wparam == kWatchdog) {
            seen.watchdog = true;
            EndMenu();
          }
          break;
      }
      return win32::CallNext(m);
    });
    // The menu loop dispatches timer messages too, so the watchdog fires even while TrackPopupMenu
    // has control.
    SetTimer(w, kWatchdog, 5000, nullptr);
    // The owner must be in the foreground for a popup menu to take input and close properly.
    SetForegroundWindow(w);
    // Runs its own message loop and returns only when the menu has closed, so every reading is in
    // place afterwards.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, 60, 60, 0, w, nullptr);
    KillTimer(w, kWatchdog);
    return seen;
  }
  static constexpr UINT_PTR kWatchdog = 0x5EED;
  HMENU menu_ = nullptr, plain_ = nullptr;
};

TEST_F(PopupMenuTest, SkinMenuItemsAreMeasuredAndDrawnAndNoHookOutlivesTheMenu) {
  const Seen seen = Open(menu_);
  EXPECT_TRUE(seen.idle);
  EXPECT_FALSE(seen.watchdog);
  // A lower bound, because the system may measure an item more than once.
  EXPECT_GE(seen.measured, 3);
  EXPECT_GE(seen.drawn, 1);
  // The two text items take the record's height of 26, while the separator is 12 high although the
  // record has no such number.
  EXPECT_EQ(seen.item_heights, (std::vector<int>{26, 12, 26}));
  EXPECT_TRUE(seen.menu_window_skinned);
  // The item's background is the skin's near-white, not the system's menu colour.
  EXPECT_EQ(seen.item_pixel, RGB(254, 254, 254)) << std::hex << seen.item_pixel;
  EXPECT_FALSE(MenuPopupHookInstalled());
}

TEST_F(PopupMenuTest, AMenuOutsideTheTableIsLeftToTheSystem) {
  const Seen seen = Open(plain_);
  EXPECT_TRUE(seen.idle);
  EXPECT_FALSE(seen.menu_window_skinned);
  // The menu holds plain text, so the system draws it and never asks the owner to.
  EXPECT_EQ(seen.drawn, 0);
  EXPECT_FALSE(MenuPopupHookInstalled());
}

TEST_F(PopupMenuTest, HookGoesAtTheFirstEventOrWithItsOwner) {
  // One window is watched and the other is not, which lets the test tell the right menu's end from
  // a stranger's.
  HWND owner = MakeWindow(WS_POPUP);
  HWND other = MakeWindow(WS_POPUP);
  InstallMenuPopupHook(owner);
  InstallMenuPopupHook(owner);  // one hook, one watch
  ASSERT_TRUE(MenuPopupHookInstalled());
  // An event of a window that is no menu window removes the hook and skins nothing.
  OnMenuPopupStart(nullptr, EVENT_SYSTEM_MENUPOPUPSTART, other, 0, 0, 0, 0);
  EXPECT_FALSE(MenuPopupHookInstalled());
  EXPECT_FALSE(IsSkinnedPopupMenu(other));

  // Either message alone must end the watch. The hook is installed anew for each, as the pass
  // before has removed it.
  for (UINT end : {WM_UNINITMENUPOPUP, WM_EXITMENULOOP}) {
    InstallMenuPopupHook(owner);
    SendMessageW(other, end, 0, 0);
    EXPECT_TRUE(MenuPopupHookInstalled()) << "another window's menu ended";
    SendMessageW(owner, end, 0, 0);
    EXPECT_FALSE(MenuPopupHookInstalled()) << end;
  }
  InstallMenuPopupHook(owner);
  // Covers the third way out: the owner goes without any menu-end message, and its WM_NCDESTROY
  // removes the hook.
  DestroyWindow(owner);
  EXPECT_FALSE(MenuPopupHookInstalled());
}

TEST_F(Fixture, MenuFrameIsPaintedAroundTheClientOnly) {
  // The thick frame gives the popup a border outside its client area, and the red client shows
  // whether the frame painting spills inwards.
  HWND w = ShowRed(MakeWindow(WS_POPUP | WS_THICKFRAME, 200, 120));
  SubclassPopupMenu(w);
  SubclassPopupMenu(w);  // marked once, repainted
  ASSERT_TRUE(IsSkinnedPopupMenu(w));
  // A wparam of 1 asks for the whole frame to be painted, not just a region.
  SendMessageW(w, WM_NCPAINT, 1, 0);
  Pump();
  const Rect outer = WindowPlace(w);
  RECT client{};
  GetClientRect(w, &client);
  // Takes the left and right borders as equal. With an outer width of 200 and a client width of
  // 184 the border is 8.
  const int border = (outer.width - client.right) / 2;
  // The outline is read at column 0 and the veil at column 1, so both must lie outside the client.
  ASSERT_GE(border, 2) << "the window needs a frame to paint";
  const COLORREF outline = ScreenPixel(outer.x, outer.y + outer.height / 2);
  const COLORREF veil = ScreenPixel(outer.x + 1, outer.y + outer.height / 2);
  const COLORREF inside = ScreenPixel(outer.x + outer.width / 2, outer.y + outer.height / 2);
  // The bound fits any accent colour. Black at 150 takes the near-white down to about 105, and an
  // accent with full green at 60 raises that to about 140, still below 160.
  EXPECT_LT(GetGValue(outline), 160) << "dark outline " << std::hex << outline;
  EXPECT_GE(GetGValue(veil), 250) << "near-white frame " << std::hex << veil;
  EXPECT_GE(GetRValue(veil), 250) << std::hex << veil;
  EXPECT_EQ(inside, RGB(255, 0, 0)) << "the client area is left alone";
}

TEST_F(PopupMenuTest, MeasuresOnlyItemsOfTheTable) {
  struct Case {
    int menu, item;
    UINT width, height;
  };
  const Case cases[] = {
      {1, 1, 140, 26}, {1, 2, 140, 12},                   // a separator is 12 high whatever the menu's height
      {1, 3, 140, 26}, {1, 9, 140, 26},                   // an item beyond the list is no separator
      {0, 1, 33, 44},  {2, 1, 33, 44},  {-1, 1, 33, 44},  // no menu of the table: the system's sizes
  };
  for (const Case& c : cases) {
    // The proposed 33 x 44 matches no size in the table, so an untouched item is easy to tell from
    // a measured one.
    MEASUREITEMSTRUCT item{ODT_MENU, 0, 101, 33, 44, static_cast<ULONG_PTR>(EncodeMenuItemData(c.menu, c.item))};
    // A null owner is accepted: the sizes depend on the item data alone, and there is no owner to
    // watch.
    MeasureSkinMenuItem(nullptr, item);
    EXPECT_EQ(item.itemWidth, c.width) << c.menu << "," << c.item;
    EXPECT_EQ(item.itemHeight, c.height) << c.menu << "," << c.item;
  }
}

// ---- Drop shadow ----

int ShadowWindows() {
  // With no parent given, the search covers the top-level windows of the desktop, and passing the
  // last find resumes after it. Windows of that class in other processes would count too.
  int count = 0;
  for (HWND w = FindWindowExW(nullptr, nullptr, kShadowWindowClass, nullptr); w;
       w = FindWindowExW(nullptr, w, kShadowWindowClass, nullptr))
    ++count;
  return count;
}

TEST_F(Fixture, NoWindowGetsAShadowUnlessGivenOne) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE);
  ApplyWindowSkin(w, {});
  // Both forms of the move, with and without a place, must leave a form without a shadow as it is
  // instead of creating one.
  MoveShadowWindow(w, true);
  MoveShadowWindow(w, true, ShadowPlace{10, 10, 200, 100});
  EXPECT_EQ(SkinRecordOf(w)->shadow_window, nullptr);
  EXPECT_EQ(ShadowWindows(), 0);
  EXPECT_EQ(GiveDropShadow(MakeWindow(WS_POPUP), {.depth = 8}), nullptr) << "a window without skin";
}

TEST_F(Fixture, AShadowFollowsItsFormAndGoesWithIt) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE);
  MoveWindow(w, 100, 80, 300, 200, FALSE);
  ApplyWindowSkin(w, {});
  HWND shadow = GiveDropShadow(w, {.depth = 8}, {kShadowAllSides, RGB(0, 0, 0), 200});
  ASSERT_NE(shadow, nullptr);
  // A second call returns the shadow already there and ignores the new settings, so the depth
  // checked below is still 8 and not 3.
  EXPECT_EQ(GiveDropShadow(w, {.depth = 3}), shadow) << "once";
  EXPECT_EQ(SkinRecordOf(w)->shadow_window, shadow);
  EXPECT_TRUE(IsWindowVisible(shadow));
  EXPECT_TRUE(HasLayeredStyle(shadow));
  EXPECT_EQ(Property(shadow, win32::property::kShadowDepth), 8);
  // The shadow reaches past the form by its depth on every side: 100 - 8 = 92 across, 80 - 8 = 72
  // down, and 300 + 2 * 8 = 316 by 200 + 16 = 216.
  EXPECT_EQ(WindowPlace(shadow), (Rect{92, 72, 316, 216}));

  // The given place counts, not the form's real one: the form is still at 100, 80 while the shadow
  // goes to 40 - 8 = 32 and 30 - 8 = 22.
  MoveShadowWindow(w, false, ShadowPlace{40, 30, 200, 100});
  EXPECT_EQ(WindowPlace(shadow), (Rect{32, 22, 216, 116}));
  MoveWindow(w, 150, 120, 250, 150, FALSE);
  // With no place given, the form's current rectangle is used: 150 - 8 = 142 and 250 + 16 = 266.
  MoveShadowWindow(w, true);
  EXPECT_EQ(WindowPlace(shadow), (Rect{142, 112, 266, 166}));
  ShowWindow(shadow, SW_HIDE);
  MoveShadowWindow(w, false, ShadowPlace{0, 0, 50, 50});
  EXPECT_EQ(WindowPlace(shadow), (Rect{142, 112, 266, 166})) << "a hidden shadow stays where it is";

  // A shadow that goes before its form leaves the record: the next one is new.
  DestroyWindow(shadow);
  EXPECT_EQ(SkinRecordOf(w)->shadow_window, nullptr);
  shadow = GiveDropShadow(w, {.depth = 4});
  ASSERT_TRUE(IsWindow(shadow));
  // The new shadow takes its own depth of 4 and the form's present place: 150 - 4 = 146 and 250 +
  // 8 = 258.
  EXPECT_EQ(WindowPlace(shadow), (Rect{146, 116, 258, 158}));

  DestroyWindow(w);
  EXPECT_FALSE(IsWindow(shadow));
  EXPECT_EQ(ShadowWindows(), 0);
  // A form skinned after the old one has gone must start with no shadow in its record.
  HWND next = MakeWindow(WS_POPUP);
  ApplyWindowSkin(next, {});
  EXPECT_EQ(SkinRecordOf(next)->shadow_window, nullptr);
}

TEST_F(Fixture, ShadowPictureIsPlacedAndKeptOffTheForm) {
  const std::string green = testpictures::MakePng(12, 12, [](int, int) { return 0xFF00FF00u; });
  // Probes count from the corner of the shadow window, where the form starts at 20, 20. The
  // 12-pixel picture at 2, 2 covers 2 to 13, so 6, 6 hits it in the margin. At 30, 30 it covers 30
  // to 41, so 36, 36 lies over the form, where clipping must remove it.
  struct Case {
    const char* name;
    ShadowSettings settings;
    int probe_x, probe_y;  // in the shadow window
    bool green;
  };
  // The form is 300 x 200 and the depth 20: the shadow window is 340 x 240.
  const Case cases[] = {
      {"at its place",
       {.depth = 20, .no_shadow = true, .picture = green, .picture_mode = 1, .picture_x = 2, .picture_y = 2},
       6,
       6,
       true},
      {"from the far edge",
       {.depth = 20, .no_shadow = true, .picture = green, .picture_x = -14, .picture_y = 2},
       290,
       6,
       true},
      {"other modes draw nothing", {.depth = 20, .no_shadow = true, .picture = green, .picture_mode = 2}, 6, 6, false},
      {"over the form",
       {.depth = 20, .no_shadow = true, .picture = green, .picture_mode = 1, .picture_x = 30, .picture_y = 30},
       36,
       36,
       true},
      {"kept off the form",
       {.depth = 20,
        .no_shadow = true,
        .picture = green,
        .picture_mode = 1,
        .picture_x = 30,
        .picture_y = 30,
        .clip_picture = true},
       36,
       36,
       false},
  };
  for (const Case& c : cases) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE);
    MoveWindow(w, 100, 80, 300, 200, TRUE);
    ApplyWindowSkin(w, {});
    HWND shadow = GiveDropShadow(w, c.settings);
    ASSERT_NE(shadow, nullptr);
    // Lets queued painting finish before the screen is read.
    Pump();
    const Rect place = WindowPlace(shadow);
    const COLORREF seen = ScreenPixel(place.x + c.probe_x, place.y + c.probe_y);
    // Only exact green counts as the picture, so a blended or shifted colour reads as not drawn.
    EXPECT_EQ(seen == RGB(0, 255, 0), c.green) << c.name << " " << std::hex << seen;
    // The shadow goes with its form, so the next row starts without it.
    DestroyWindow(w);
  }
}

TEST_F(Fixture, DropShadowShowsOnlyItsBands) {
  struct Probe {
    int x, y;
    bool shadowed;
  };
  // With depth 10 in a 120 x 120 picture, the area cut out runs from 10 to 109. Column 9 is thus
  // the last of the left band, 112 lies in the right band and 60, 60 in the middle. Row 8 is in
  // the top band, row 114 in the bottom one.
  struct Case {
    const char* name;
    int position, depth;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"all sides, window area cut out", kShadowAllSides, 10, {{9, 60, true}, {112, 60, true}, {60, 60, false}}},
      {"glow: no cut-out, but only the outline is blurred", kShadowGlow, 10, {{3, 60, true}, {60, 60, false}}},
      {"top band only", kShadowTop, 10, {{60, 8, true}, {5, 60, false}, {60, 114, false}}},
      {"no depth, no shadow", kShadowAllSides, 0, {{5, 60, false}, {114, 60, false}}},
  };
  for (const Case& c : cases) {
    graphics::GfxBitmap picture;
    ASSERT_TRUE(picture.Create(120, 120));
    {
      // The drawing surface is closed before the pixels are read, so that all drawing has reached
      // the bitmap.
      graphics::GfxGraphics g;
      ASSERT_TRUE(g.FromImage(picture));
      DrawDropShadow(g, c.position, c.depth, RGB(0, 0, 0), 255, {0, 0, 120, 120}, false);
    }
    for (const Probe& p : c.probes) {
      // The pixel is ARGB with alpha in the top byte. The shadow is black, so alpha is the only
      // part that tells it from the empty picture.
      const auto alpha = (picture.GetPixel(p.x, p.y) >> 24) & 0xFF;
      EXPECT_EQ(alpha > 0, p.shadowed) << c.name << " at " << p.x << "," << p.y << " alpha " << alpha;
    }
  }
}

}  // namespace
}  // namespace skin::core
