// The form window procedure on real windows: when the form is composed and
// when its stored picture is copied, the caption buttons' hover timer, clicks
// that act only within one window, the window-state messages, closes that go
// ahead or are refused, the answers to the form's children and the clean-up
// that renumbers the windows left. The frame's painters, hit tests and actions
// are swapped for recorders: what is tested is the procedure alone.
#include "skin/form_window.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/apply_skin.hpp"
#include "skin/background_painter.hpp"
#include "skin/control_paint.hpp"
#include "skin/control_records.hpp"
#include "skin/drop_shadow.hpp"
#include "skin/fade_engine.hpp"
#include "skin/owner_draw.hpp"
#include "skin/skin_module.hpp"
#include "skin/skin_test_window.hpp"
#include "skin/test_control.hpp"
#include "skin/window_records.hpp"

namespace skin::core {
namespace {

// One recorded call of the caption-button painter. The defaulted comparison lets a test check a
// whole call at once: `{1, 1, false, 30}` is window index 1, button 1, not pressed, alpha 30.
struct ButtonPaint {
  int index, button;
  bool pressed;
  int alpha;
  friend bool operator==(const ButtonPaint&, const ButtonPaint&) = default;
};

class FormWindowTest : public SkinWindowFixture {
 protected:
  // The recorders capture this fixture object, and the operations they replace are shared by the
  // whole program, so the real ones are kept in `saved_` and put back in TearDown.
  // `find_maximize_button` keeps its real function here; the double-click test swaps it itself.
  void SetUp() override {
    saved_ = FormOperations();
    FormWindowOperations& ops = FormOperations();
    // Reads `in_strip_` at each call, so a test moves the mouse off the strip by clearing the
    // flag, whatever point it sends.
    ops.point_in_caption_strip = [this](int, LPARAM) { return in_strip_; };
    // A point's x in hundreds names the caption button under it.
    ops.hit_test_caption_button = [](int, int x, int) { return x / 100; };
    ops.hit_test_status_bar_item = [](int, int, int) { return 0; };
    ops.paint_caption_button = [this](int index, int button, bool pressed, int alpha) {
      paints_.push_back({index, button, pressed, alpha});
    };
    ops.caption_button_action = [this](int index, int button) { actions_.push_back({index, button}); };
    // Only counts, but must clear `recompose_needed`: nothing is really composed here, and a flag
    // left set would make the next paint compose again and spoil the counts.
    ops.paint_skin_form = [this](int index) {
      ++form_paints_;
      if (SkinWindowRecord* r = SkinRecordAt(index)) r->recompose_needed = false;  // as every composition does
    };
    // Reads the window's text while the painter is being called, since the order of painting and
    // storing can't be told afterwards. The buffer holds 63 characters and the terminator, and a
    // longer title would be cut.
    ops.paint_caption_title = [this](int index, const std::string& title) {
      wchar_t stored[64]{};
      GetWindowTextW(SkinRecordAt(index)->window, stored, 64);
      titles_.push_back({title, stored});
    };
    // Takes visibility and record at the moment of the call: once the close is through, both are
    // gone and could no longer show that the effect came first.
    ops.play_close_effect = [this](HWND w, CloseEffect effect) {
      effects_.push_back({w, effect, IsWindow(w) && IsWindowVisible(w), SkinRecordOf(w) != nullptr});
    };
  }
  // The operations go back before the base class tears down, so that nothing that runs later, here
  // or in another test, calls a lambda holding a dead fixture.
  void TearDown() override {
    FormOperations() = saved_;
    SkinWindowFixture::TearDown();
  }

  // Counts what the form procedure passes on: a subclass installed before
  // the skin sees only that.
  std::vector<UINT>& WatchPassedOn(HWND w) {
    // Each list has its own heap block because the subclass keeps a pointer to it and the caller a
    // reference. Lists held directly in the vector would move when a second window is watched, as
    // the brush test does.
    auto& seen = passed_on_.emplace_back(std::make_unique<std::vector<UINT>>());
    std::vector<UINT>* list = seen.get();
    win32::Subclass(w, [list](const win32::WindowMessage& m) {
      list->push_back(m.msg);
      return win32::CallNext(m);
    });
    return *list;
  }
  static int Count(const std::vector<UINT>& seen, UINT msg) {
    return static_cast<int>(std::count(seen.begin(), seen.end(), msg));
  }

  // Runs the thread's messages until `done` holds or the time is up (a
  // loaded machine delays timers); false when the time ran out.
  template <class Done>
  static bool PumpUntil(Done done, DWORD milliseconds = 3000) {
    // The condition is checked before the clock, so one that comes true in the last round still
    // counts. It is checked between drains of the queue and not after each message, so it should
    // be a state that lasts, not one that a later message in the same drain can undo.
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (!done()) {
      if (GetTickCount64() >= until) return false;
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      // Sleeps until a message arrives or 5 ms pass, so the loop neither spins nor oversleeps its
      // deadline by much when the queue stays empty.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
  }
  // The condition never holds, so this runs messages for the full time and the false result means
  // nothing.
  static void Pump(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
  }

  // One recorded close effect, with what was true of the window when the effect was asked for.
  struct Effect {
    HWND window;
    CloseEffect effect;
    bool shown_then, record_then;
  };

  // The operations as they were before the swap. The close test also takes the real effect from
  // here.
  FormWindowOperations saved_;
  bool in_strip_ = true;
  std::vector<ButtonPaint> paints_;
  std::vector<std::pair<int, int>> actions_;
  int form_paints_ = 0;
  std::vector<Effect> effects_;
  std::vector<std::pair<std::string, std::wstring>> titles_;  // painted, and the window's text then
  std::vector<std::unique_ptr<std::vector<UINT>>> passed_on_;
};

// Packs a point as mouse messages carry it, x in the low word and y in the high word.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// `first_size_pending` is one flag for the whole module, not one for each window. Sizing the first
// window uses it up and leaves that form uncomposed; the second window's own first size then asks
// for a composition like any later one.
TEST_F(FormWindowTest, OnlyTheFirstSizeOfAllSkinnedWindowsLeavesTheFormUncomposed) {
  InitSkinModule();  // start-up: the first size is still to come
  HWND first = MakeWindow(), second = MakeWindow();
  ApplyWindowSkin(first, {});
  ApplyWindowSkin(second, {});
  SkinWindowRecord& a = *SkinRecordOf(first);
  SkinWindowRecord& b = *SkinRecordOf(second);
  // Set by hand so that the size can be seen to clear it.
  a.hover_button = 2;
  SetWindowPos(first, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_FALSE(a.recompose_needed);
  EXPECT_FALSE(SkinModuleOptions().first_size_pending);
  EXPECT_EQ(a.hover_button, 0);
  RECT client{};
  GetClientRect(first, &client);
  EXPECT_EQ(a.client_width, client.right);
  SetWindowPos(second, nullptr, 0, 0, 310, 210, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(b.recompose_needed);  // the first size was the other window's
  // Cleared by hand, so that a true value after the next size can only come from that size.
  a.recompose_needed = false;
  ASSERT_FALSE(a.caption_buttons.empty());
  const int right_before = a.caption_buttons.back().bounds.x + a.caption_buttons.back().bounds.width;
  const int width_before = client.right;
  SetWindowPos(first, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(a.recompose_needed);
  // The caption buttons follow the new width.
  GetClientRect(first, &client);
  // Guards the comparison below: had the width not changed, 0 would equal 0 and unmoved buttons
  // would pass.
  ASSERT_NE(client.right, width_before);
  const Rect& last = a.caption_buttons.back().bounds;
  // The last button's right edge must move by exactly as much as the client area grew, so its
  // distance from the right border stays the same.
  EXPECT_EQ(last.x + last.width - right_before, client.right - width_before);
}

// Ticks are first sent by hand and then left to the real timer. WM_TIMER reaches the window only
// through the message loop, and nothing is pumped before the first PumpUntil, so until then the
// counts and steps come from the sent ticks alone.
TEST_F(FormWindowTest, HoverTimerRunsOverTheStripAndStopsOnceTheFadeBackIsOver) {
  HWND w = MakeWindow();
  std::vector<UINT>& passed = WatchPassedOn(w);
  ApplyWindowSkin(w, {});
  SkinWindowRecord& r = *SkinRecordOf(w);
  // The hover timer's id is the window handle itself, which is how the procedure tells its own
  // tick from a timer of the program's, such as id 77 below.
  const WPARAM own = reinterpret_cast<WPARAM>(w);

  SendMessageW(w, WM_MOUSEHOVER, 0, 0);
  EXPECT_TRUE(r.mouse_tracked);
  SendMessageW(w, WM_MOUSEMOVE, 0, At(150, 5));
  EXPECT_TRUE(r.hover_timer_on);
  EXPECT_EQ(r.hover_button, 1);
  EXPECT_EQ(HoveredCaptionButton(), 1);
  EXPECT_EQ(r.fade_in.button, 1);
  EXPECT_EQ(Count(passed, WM_MOUSEMOVE), 1);

  // Another timer's tick goes on untouched and fades nothing.
  SendMessageW(w, WM_TIMER, 77, 0);
  EXPECT_EQ(Count(passed, WM_TIMER), 1);
  EXPECT_EQ(r.fade_in.step, 0);
  EXPECT_TRUE(paints_.empty());
  // The window's own tick fades the button in, and goes on too.
  SendMessageW(w, WM_TIMER, own, 0);
  EXPECT_EQ(Count(passed, WM_TIMER), 2);
  EXPECT_EQ(r.fade_in.step, 1);
  ASSERT_EQ(paints_.size(), 1u);
  // The alpha follows the step at 30 a step: step 1 paints 30, and step 8, the end of the fade
  // awaited below, paints 240.
  EXPECT_EQ(paints_[0], (ButtonPaint{1, 1, false, 30}));

  // The real timer ticks every 20 ms while the mouse is over the strip.
  EXPECT_TRUE(PumpUntil([&r] { return r.fade_in.step == 8; }));
  // A finished fade-in doesn't stop the timer while the mouse is still over the strip.
  EXPECT_TRUE(r.hover_timer_on);
  EXPECT_EQ(paints_.back(), (ButtonPaint{1, 1, false, 240}));

  // Off the strip: the fade-back runs out, then the timer stops.
  in_strip_ = false;
  // x 50 is over no button (50 / 100 is 0), so button 1, hovered until now, passes to `fade_out`.
  // The timer has to go on until that fade has reached alpha 0.
  SendMessageW(w, WM_MOUSEMOVE, 0, At(50, 50));
  EXPECT_EQ(r.fade_out.button, 1);
  EXPECT_TRUE(PumpUntil([&r] { return r.fade_out.button == 0; }));
  EXPECT_FALSE(r.hover_timer_on);
  EXPECT_EQ(r.hover_button, 0);
  EXPECT_EQ(r.fade_out.button, 0);
  EXPECT_EQ(paints_.back(), (ButtonPaint{1, 1, false, 0}));
  // KillTimer fails for a timer that doesn't exist, which shows that the procedure really removed
  // it and didn't just clear its flag.
  EXPECT_FALSE(KillTimer(w, own));  // already gone
  const int ticks = Count(passed, WM_TIMER);
  // Long enough for about five ticks of 20 ms, had the timer still been running.
  Pump(100);
  EXPECT_EQ(Count(passed, WM_TIMER), ticks);
}

// The mouse leaves from button 2 (250 / 100). With a frame, the button fades back and the timer
// stays on to carry the fade. Without one, no fade starts and no timer runs, yet `mouse_tracked`
// is cleared in both cases.
TEST_F(FormWindowTest, LeavingOverAButtonFadesItBackAndAWindowWithoutFrameFadesNothing) {
  struct Case {
    bool framed;
    int fade_out_button;
  };
  for (const Case c : {Case{true, 2}, Case{false, 0}}) {
    HWND w = MakeWindow();
    ApplyWindowSkin(w, {.framed = c.framed});
    SkinWindowRecord& r = *SkinRecordOf(w);
    SendMessageW(w, WM_MOUSEHOVER, 0, 0);
    SendMessageW(w, WM_MOUSEMOVE, 0, At(250, 5));
    SendMessageW(w, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(r.mouse_tracked) << c.framed;
    EXPECT_EQ(r.fade_out.button, c.fade_out_button) << c.framed;
    EXPECT_EQ(r.hover_timer_on, c.framed) << c.framed;  // a window without frame never starts it
    DestroyWindow(w);
  }
}

// A press has to be remembered together with its window. The button number alone would not do,
// since both windows have a button 1 and a release in the second would then act.
TEST_F(FormWindowTest, ACaptionButtonActsOnlyWhenPressedAndReleasedInOneWindow) {
  HWND one = MakeWindow(), other = MakeWindow();
  ApplyWindowSkin(one, {});
  ApplyWindowSkin(other, {});
  for (HWND w : {one, other}) {
    // Maximised: a press starts no frame drag or size loop.
    SkinRecordOf(w)->maximized = true;
  }
  struct Step {
    HWND window;
    UINT msg;
    int x;
  };
  // An action is the pair of window index and button. `one` was skinned first and has index 1,
  // `other` has 2, so `{2, 2}` is the second window's second button.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::pair<int, int>> actions;
  };
  // The press survives leaving the button if the mouse is back on it at the release: 250 and 220
  // are both button 2. It is used up by the action, so a second release does nothing. x 450 gives
  // button 4, one more than these windows have.
  const std::vector<Case> cases = {
      {"press and release on one button", {{one, WM_LBUTTONDOWN, 150}, {one, WM_LBUTTONUP, 150}}, {{1, 1}}},
      {"the release in another window", {{one, WM_LBUTTONDOWN, 150}, {other, WM_LBUTTONUP, 150}}, {}},
      {"hovered in another window, released here",
       {{one, WM_LBUTTONDOWN, 150}, {other, WM_MOUSEMOVE, 250}, {one, WM_LBUTTONUP, 250}},
       {}},
      {"moved onto another button before the release",
       {{one, WM_LBUTTONDOWN, 150}, {one, WM_MOUSEMOVE, 250}, {one, WM_LBUTTONUP, 250}},
       {}},
      {"moved off and back",
       {{other, WM_LBUTTONDOWN, 250},
        {other, WM_MOUSEMOVE, 50},
        {other, WM_MOUSEMOVE, 220},
        {other, WM_LBUTTONUP, 220}},
       {{2, 2}}},
      {"a release without a press", {{one, WM_MOUSEMOVE, 150}, {one, WM_LBUTTONUP, 150}}, {}},
      {"a second release after the action",
       {{one, WM_LBUTTONDOWN, 350}, {one, WM_LBUTTONUP, 350}, {one, WM_LBUTTONUP, 350}},
       {{1, 3}}},
      {"a press beside the buttons", {{one, WM_LBUTTONDOWN, 50}, {one, WM_LBUTTONUP, 50}}, {}},
      {"a button beyond the window's buttons", {{one, WM_LBUTTONDOWN, 450}, {one, WM_LBUTTONUP, 450}}, {}},
  };
  for (const Case& c : cases) {
    actions_.clear();
    paints_.clear();
    // The cases share both windows and run on the state the one before left, so a press that
    // outlived its release would show up as an extra action in a later case.
    for (const Step& s : c.steps) SendMessageW(s.window, s.msg, 0, At(s.x, 100));
    EXPECT_EQ(actions_, c.actions) << c.name;
  }
  // The press paints the button pressed.
  paints_.clear();
  SendMessageW(one, WM_LBUTTONDOWN, 0, At(250, 100));
  ASSERT_FALSE(paints_.empty());
  // A press paints at once, with alpha 0 and the pressed look, and leaves no fade-in behind that
  // could paint over it on the next tick.
  EXPECT_EQ(paints_.back(), (ButtonPaint{1, 2, true, 0}));
  EXPECT_EQ(SkinRecordOf(one)->fade_in.button, 0);
}

TEST_F(FormWindowTest, StatusItemsRunTheirRoutinesAndACaptionDoubleClickMaximizes) {
  // Status-bar items lie below y 250, one per hundred pixels of x.
  FormOperations().hit_test_status_bar_item = [](int, int x, int y) { return y >= 250 ? x / 100 + 1 : 0; };
  // Captured by reference, so each case can decide which button the search finds; 0 stands for a
  // window without a maximize button.
  int maximize_button = 2;
  FormOperations().find_maximize_button = [&maximize_button](int) { return maximize_button; };
  HWND w = MakeWindow();
  ApplyWindowSkin(w, {.caption_height = 30});
  SkinWindowRecord& r = *SkinRecordOf(w);
  r.maximized = true;  // a press starts no frame drag or size loop
  std::vector<std::string> ran;
  r.status_item_click = [&ran](int item) { ran.push_back("click " + std::to_string(item)); };
  r.status_item_right_click = [&ran](int item) { ran.push_back("right " + std::to_string(item)); };
  r.status_item_double_click = [&ran](int item) { ran.push_back("double " + std::to_string(item)); };
  struct Case {
    const char* name;
    UINT msg;
    int x, y;
    bool sizable;
    int maximize;
    std::vector<std::string> ran;
    std::vector<std::pair<int, int>> actions;
  };
  // A point in the bar gives item x / 100 + 1, so x 150 is item 2. The caption band includes its
  // last row: with a height of 30, y 30 still maximizes and y 31 doesn't. At x 350 the double
  // click is over button 3, yet the action goes to the maximize button, 2.
  const Case cases[] = {
      {"press on an item", WM_LBUTTONDOWN, 150, 260, true, 2, {"click 2"}, {}},
      {"right press on an item", WM_RBUTTONDOWN, 50, 260, true, 2, {"right 1"}, {}},
      {"double click on an item", WM_LBUTTONDBLCLK, 250, 260, true, 2, {"double 3"}, {}},
      {"press beside the bar", WM_LBUTTONDOWN, 50, 100, true, 2, {}, {}},
      {"double click in the caption band", WM_LBUTTONDBLCLK, 50, 30, true, 2, {}, {{1, 2}}},
      {"on a caption button all the same", WM_LBUTTONDBLCLK, 350, 5, true, 2, {}, {{1, 2}}},
      {"below the caption band", WM_LBUTTONDBLCLK, 50, 31, true, 2, {}, {}},
      {"a window that is not sizable", WM_LBUTTONDBLCLK, 50, 5, false, 2, {}, {}},
      {"no maximize button", WM_LBUTTONDBLCLK, 50, 5, true, 0, {}, {}},
  };
  for (const Case& c : cases) {
    ran.clear();
    actions_.clear();
    r.resizable = c.sizable;
    maximize_button = c.maximize;
    SendMessageW(w, c.msg, 0, At(c.x, c.y));
    EXPECT_EQ(ran, c.ran) << c.name;
    EXPECT_EQ(actions_, c.actions) << c.name;
  }
  r.maximized = false;
}

// Three ways to answer WM_PAINT, tried in this order: minimised, composing, copying. Minimised
// wins over a pending composition, and none of them lets the message through to the window's own
// procedure.
TEST_F(FormWindowTest, PaintComposesOnlyWhenAskedAndNeverPassesTheMessageOn) {
  struct Case {
    const char* name;
    bool minimized, recompose;
    int form_paints;
    bool list_views_stale_after;
  };
  const Case cases[] = {
      {"minimised: the default procedure, nothing composed", true, true, 0, true},
      {"recompose asked: composed, list views repainted", false, true, 1, false},
      {"nothing changed: the stored picture", false, false, 0, true},
  };
  for (const Case& c : cases) {
    HWND w = MakeWindow();
    std::vector<UINT>& passed = WatchPassedOn(w);
    SkinWindowRecord& r = SkinWithGreyPicture(w);
    // Skinning and giving the picture may already have composed the form, so counting starts
    // afresh here.
    form_paints_ = 0;
    r.minimized = c.minimized;
    r.recompose_needed = c.recompose;
    r.list_views_stale = true;
    // Both start out set, so that what a composition clears can be told from what was never set.
    r.background_erased = r.show_painted = true;
    SendMessageW(w, WM_PAINT, 0, 0);
    // Holds for the minimised case too, where the recorder that clears the flag hasn't run: the
    // procedure drops the request itself.
    EXPECT_FALSE(r.recompose_needed) << c.name;
    EXPECT_EQ(form_paints_, c.form_paints) << c.name;
    EXPECT_EQ(r.list_views_stale, c.list_views_stale_after) << c.name;
    EXPECT_EQ(r.background_erased, c.form_paints == 0) << c.name;  // cleared by a composition only
    EXPECT_EQ(Count(passed, WM_PAINT), 0) << c.name;
    DestroyWindow(w);
  }
}

// The first show composes within the show itself, before any paint message is run, and notes it in
// `show_painted`. Hiding clears that note, and the second show leaves the composing to the paint
// that follows.
TEST_F(FormWindowTest, TheFirstShowComposesOnceAndHidingIsRemembered) {
  HWND w = MakeWindow(WS_POPUP, 200, 120);
  ApplyWindowSkin(w, {});
  SkinWindowRecord& r = *SkinRecordOf(w);
  r.recompose_needed = true;
  ShowWindow(w, SW_SHOWNA);
  EXPECT_EQ(form_paints_, 1);
  EXPECT_TRUE(r.show_painted);
  EXPECT_FALSE(r.recompose_needed);
  ShowWindow(w, SW_HIDE);
  EXPECT_TRUE(r.hidden);
  EXPECT_FALSE(r.show_painted);
  ShowWindow(w, SW_SHOWNA);  // shown again: the paint that follows composes
  EXPECT_EQ(form_paints_, 1);
  // `hidden` is a memory of having been hidden, not the present state: it is still set though the
  // window is showing again.
  EXPECT_TRUE(r.hidden);
  // The background is copied once per composition, never while sizing.
  struct Case {
    bool sizing, erased, copies;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, true}}) {
    r.recompose_needed = true;
    r.show_painted = false;
    r.sizing = c.sizing;
    r.background_erased = c.erased;
    // The background needs a picture to be copied from, and a composition by the recorder makes
    // none, so a small one is supplied once and kept for the later cases.
    if (!r.composite_dc) r.composite_dc = CreateRegisteredMemoryDc(10, 10);
    win32::WindowDc dc(w);
    // The answer 1 tells Windows that the background is dealt with. It is given while sizing too,
    // when nothing is copied, so that the system doesn't fill the area with the class brush and
    // cause flicker.
    EXPECT_EQ(SendMessageW(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0), 1);
    EXPECT_EQ(r.background_erased, c.copies || c.erased) << c.sizing << c.erased;
  }
}

TEST_F(FormWindowTest, TheStoredPictureIsCopiedOntoTheWindow) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 200, 120);
  SkinWindowRecord& r = SkinWithGreyPicture(w);
  RECT all{0, 0, 200, 120};
  // A colour other than the grey the picture came with, so that only a copy made after this line
  // can pass.
  win32::FillSolid(r.frame_buffer_dc, all, RGB(20, 200, 40));
  r.recompose_needed = false;
  r.show_painted = false;
  InvalidateRect(w, nullptr, FALSE);
  // UpdateWindow sends WM_PAINT straight to the window if something is invalid, so the copy is
  // done when it returns and no message loop is needed.
  UpdateWindow(w);
  win32::WindowDc dc(w);
  // One point near each of two opposite corners and one in the middle of the 200 by 120 window, so
  // a copy that is shifted or cut short is noticed.
  for (POINT p : {POINT{1, 1}, POINT{100, 60}, POINT{198, 118}}) {
    EXPECT_EQ(GetPixel(dc, p.x, p.y), RGB(20, 200, 40)) << p.x << "," << p.y;
  }
  EXPECT_EQ(form_paints_, 0);
}

TEST_F(FormWindowTest, TrackingSizeIsTheLimitsTheWorkAreaOrLeftAlone) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  struct Case {
    const char* name;
    bool maximized, limited;
    POINT min, max;
  };
  // The minimum and the maximum are decided apart. A maximised window takes the work area as its
  // maximum even when a limit of 640 by 480 is set, while its minimum still follows the limits. A
  // window neither maximised nor limited keeps the numbers it was sent.
  const Case cases[] = {
      {"neither", false, false, {1, 2}, {3, 4}},
      {"limited", false, true, {320, 150}, {640, 480}},
      {"maximised", true, false, {200, 150}, {area.right - area.left, area.bottom - area.top}},
      {"maximised and limited", true, true, {320, 150}, {area.right - area.left, area.bottom - area.top}},
  };
  for (const Case& c : cases) {
    HWND w = MakeWindow();
    ApplyWindowSkin(w, {});
    // The minimum height is left unset and comes out as 150, the same value a maximised window
    // without limits gets.
    if (c.limited) SetSkinWindowSizeLimits(w, 320, {}, 640, 480);
    SkinRecordOf(w)->maximized = c.maximized;
    MINMAXINFO info{};
    // A different number in each member, so that a value written to the wrong place is seen.
    info.ptReserved = {7, 8};
    info.ptMaxSize = {9, 10};
    info.ptMaxPosition = {11, 12};
    info.ptMinTrackSize = {1, 2};
    info.ptMaxTrackSize = {3, 4};
    SendMessageW(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, c.min.x) << c.name;
    EXPECT_EQ(info.ptMinTrackSize.y, c.min.y) << c.name;
    EXPECT_EQ(info.ptMaxTrackSize.x, c.max.x) << c.name;
    EXPECT_EQ(info.ptMaxTrackSize.y, c.max.y) << c.name;
    EXPECT_EQ(info.ptMaxSize.x, 9) << c.name;  // the other members are never changed
    EXPECT_EQ(info.ptMaxPosition.y, 12) << c.name;
    EXPECT_EQ(info.ptReserved.x, 7) << c.name;
    SkinRecordOf(w)->maximized = false;
    DestroyWindow(w);
  }
}

// The flags are checked message by message, then their effect on the window's place, then
// activation and the size-move loop. The order matters, as later parts start from the flags the
// earlier ones left.
TEST_F(FormWindowTest, WindowStateFollowsTheSystemCommandsAndTheRestore) {
  HWND w = MakeWindow();
  // Behind the skin, the window's own procedure carries out none of the
  // commands: the test watches only what the skin records of them.
  win32::SubclassId swallow = win32::Subclass(w, [](const win32::WindowMessage& m) -> LRESULT {
    // Answering WM_QUERYOPEN with 0 refuses the restore, and a swallowed WM_SYSCOMMAND never
    // reaches the default procedure, so the real window neither maximizes nor minimizes while the
    // flags change.
    if (m.msg == WM_SYSCOMMAND || m.msg == WM_QUERYOPEN) return 0;
    return win32::CallNext(m);
  });
  ApplyWindowSkin(w, {});
  SkinWindowRecord& r = *SkinRecordOf(w);
  // Minimising keeps `maximized`, so the form can come back maximised. SC_RESTORE doesn't clear it
  // either; that is left to whoever restores. Opening marks the list views stale without asking
  // for a composition, and SC_MOVE changes nothing.
  struct Case {
    UINT msg;
    WPARAM wparam;
    bool maximized, minimized, recompose, list_views_stale;
  };
  // Each message runs on the state the one before left.
  const Case cases[] = {
      {WM_SYSCOMMAND, SC_MAXIMIZE, true, false, true, false},
      {WM_SYSCOMMAND, SC_MINIMIZE, true, true, true, false},
      {WM_QUERYOPEN, 0, true, false, false, true},
      {WM_SYSCOMMAND, SC_RESTORE | 2, true, false, true, true},  // the low bits are the system's own
      {WM_SYSCOMMAND, SC_MOVE, true, false, false, true},
  };
  for (const Case& c : cases) {
    // Only this flag is reset between the messages, so it shows what each one asks for; the others
    // carry over.
    r.recompose_needed = false;
    SendMessageW(w, c.msg, c.wparam, 0);
    EXPECT_EQ(r.maximized, c.maximized) << c.msg << " " << c.wparam;
    EXPECT_EQ(r.minimized, c.minimized) << c.msg << " " << c.wparam;
    EXPECT_EQ(r.recompose_needed, c.recompose) << c.msg << " " << c.wparam;
    EXPECT_EQ(r.list_views_stale, c.list_views_stale) << c.msg << " " << c.wparam;
  }
  // Maximised, the window is put back onto the work area whenever it moves.
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // The place asked for, 300 by 200 at 5,5, is overridden while `maximized` is set. The same call
  // further down, with the flag cleared, is obeyed.
  SetWindowPos(w, nullptr, 5, 5, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT now{};
  GetWindowRect(w, &now);
  EXPECT_TRUE(EqualRect(&now, &area)) << now.left << "," << now.top << " " << now.right << "," << now.bottom;
  r.maximized = false;
  SetWindowPos(w, nullptr, 5, 5, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(w, &now);
  EXPECT_EQ(now.left, 5);
  EXPECT_EQ(now.right - now.left, 300);
  win32::RemoveSubclass(w, swallow);

  // Activation: the low word says whether the window is active.
  for (auto [wparam, active] : {std::pair<WPARAM, bool>{WA_ACTIVE, true},
                                {WA_INACTIVE, false},
                                {MAKEWPARAM(WA_INACTIVE, 1), false},
                                {WA_CLICKACTIVE, true}}) {
    // The high word says whether the window is minimised. MAKEWPARAM(WA_INACTIVE, 1) is 0x10000,
    // so a test of the whole value against zero would take an inactive window for an active one.
    SendMessageW(w, WM_ACTIVATE, wparam, 0);
    EXPECT_EQ(r.active, active) << wparam;
  }
  SendMessageW(w, WM_ACTIVATEAPP, 0, 0);
  EXPECT_FALSE(r.active);
  SendMessageW(w, WM_ACTIVATEAPP, 1, 0);
  EXPECT_TRUE(r.active);
  // Sizing counts as moving as well, so WM_SIZING has both flags set, and the end of the loop has
  // to clear both.
  for (auto [msg, moving, sizing] :
       {std::tuple{WM_MOVING, true, false}, {WM_SIZING, true, true}, {WM_EXITSIZEMOVE, false, false}}) {
    // WM_MOVING and WM_SIZING carry a pointer to the drag rectangle, which a handler may read or
    // change, so a real one is passed.
    RECT drag{0, 0, 300, 200};
    SendMessageW(w, msg, 0, reinterpret_cast<LPARAM>(&drag));
    EXPECT_EQ(r.moving, moving) << msg;
    EXPECT_EQ(r.sizing, sizing) << msg;
  }
}

// The shadow is a window of its own, so nothing in Windows shows, hides or disables it along with
// the form: the procedure has to do so at each change of state. Only the close that goes ahead
// destroys it.
TEST_F(FormWindowTest, AShadowFollowsTheWindowStateAndGoesWithADecidedClose) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  bool refuse_close = true;
  // Behind the skin the window carries out no command and, while asked,
  // refuses to close.
  win32::Subclass(w, [&refuse_close](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg == WM_SYSCOMMAND || m.msg == WM_QUERYOPEN || (m.msg == WM_CLOSE && refuse_close)) return 0;
    return win32::CallNext(m);
  });
  ApplyWindowSkin(w, {});
  SkinWindowRecord& r = *SkinRecordOf(w);
  HWND shadow = CreateShadowWindow(w);
  ASSERT_NE(shadow, nullptr);
  ShowWindow(shadow, SW_SHOWNA);
  r.shadow_window = shadow;
  struct Step {
    const char* name;
    UINT msg;
    WPARAM wparam;
    bool shown, enabled;
  };
  // While `maximized` is set the shadow stays hidden and isn't touched: the restore command
  // doesn't show it, and disabling the form leaves the shadow enabled.
  const Step steps[] = {
      {"maximised", WM_SYSCOMMAND, SC_MAXIMIZE, false, true},
      {"restored while still maximised", WM_SYSCOMMAND, SC_RESTORE, false, true},
      {"disabled while maximised: left alone", WM_ENABLE, 0, false, true},
  };
  // Each step runs on the state the one before left, so the enabled state has to be back before
  // the hide and show steps.
  const Step normal[] = {
      {"restored", WM_SYSCOMMAND, SC_RESTORE, true, true},
      {"minimised", WM_SYSCOMMAND, SC_MINIMIZE, false, true},
      {"opened again", WM_QUERYOPEN, 0, true, true},
      {"disabled", WM_ENABLE, 0, true, false},
      {"enabled", WM_ENABLE, 1, true, true},
      {"hidden", WM_SHOWWINDOW, 0, false, true},
      {"shown again", WM_SHOWWINDOW, 1, true, true},
      {"a refused close keeps it", WM_CLOSE, 0, true, true},
  };
  auto run = [&](const Step& s) {
    SendMessageW(w, s.msg, s.wparam, 0);
    EXPECT_EQ(IsWindowVisible(shadow) != FALSE, s.shown) << s.name;
    EXPECT_EQ(IsWindowEnabled(shadow) != FALSE, s.enabled) << s.name;
  };
  for (const Step& s : steps) run(s);
  r.maximized = false;  // as the restore action leaves it before it restores
  for (const Step& s : normal) run(s);
  // The subclass reads this flag by reference, so the same WM_CLOSE that was just refused now goes
  // through and destroys the window.
  refuse_close = false;
  SendMessageW(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(IsWindow(shadow));
}

// The effect may not play on WM_CLOSE itself, since the window can still refuse. Each case
// therefore checks both the number of effects and whether the window lived on.
TEST_F(FormWindowTest, TheCloseEffectPlaysOnlyForACloseThatGoesAhead) {
  struct Case {
    const char* name;
    bool refuse;
    bool by_system_command;
    bool shown;
    int effect;
    int plays;
  };
  const Case cases[] = {
      {"closed", false, false, true, 3, 1},
      {"closed through the system command", false, true, true, 2, 1},
      {"refused by the window's close routine", true, false, true, 3, 0},
      {"refused, through the system command", true, true, true, 4, 0},
      {"no effect chosen", false, false, true, 0, 0},
      {"closed while hidden", false, false, false, 3, 0},
  };
  for (const Case& c : cases) {
    effects_.clear();
    HWND w = MakeWindow(c.shown ? WS_POPUP | WS_VISIBLE : WS_POPUP, 200, 120);
    // Installed before the skin, so it sits behind the form procedure and gives its refusal when
    // that hands WM_CLOSE on.
    if (c.refuse) {
      // The window's own close routine answers 0: it stays.
      win32::Subclass(
          w, [](const win32::WindowMessage& m) -> LRESULT { return m.msg == WM_CLOSE ? 0 : win32::CallNext(m); });
    }
    ApplyWindowSkin(w, {});
    ASSERT_TRUE(SetSkinWindowCloseEffect(w, c.effect));
    if (c.by_system_command) {
      // The default procedure turns SC_CLOSE into a WM_CLOSE, so this close passes through the
      // form procedure twice and must still play the effect just once.
      SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
      SendMessageW(w, WM_CLOSE, 0, 0);
    }
    ASSERT_EQ(static_cast<int>(effects_.size()), c.plays) << c.name;
    if (c.plays) {
      EXPECT_EQ(effects_[0].window, w) << c.name;
      EXPECT_EQ(effects_[0].effect, static_cast<CloseEffect>(c.effect)) << c.name;
      EXPECT_TRUE(effects_[0].shown_then) << c.name;  // played before the window is hidden
      EXPECT_TRUE(effects_[0].record_then) << c.name;
    }
    EXPECT_EQ(IsWindow(w) != FALSE, c.refuse) << c.name;
    if (c.refuse) {
      EXPECT_TRUE(IsWindowVisible(w)) << c.name;
      // A fading effect needs a layered window, so this style left on would betray an effect that
      // was prepared before the refusal.
      EXPECT_EQ(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYERED, 0) << c.name;
      DestroyWindow(w);
      // DestroyWindow sends no WM_CLOSE. The close refused before it must not be remembered, or
      // this plain destruction would play the effect.
      EXPECT_EQ(static_cast<int>(effects_.size()), 0) << c.name;  // destroyed without a close: no effect
    }
  }
  // With the real effects too, a refused close leaves the window as it was.
  FormOperations().play_close_effect = saved_.play_close_effect;
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 200, 120);
  win32::Subclass(w,
                  [](const win32::WindowMessage& m) -> LRESULT { return m.msg == WM_CLOSE ? 0 : win32::CallNext(m); });
  ApplyWindowSkin(w, {});
  SetSkinWindowCloseEffect(w, 3);
  SendMessageW(w, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

// A menu command is the menu's 1-based number times 10000 plus the item. With an empty table to
// begin with, the second menu's item 3 is 20003: 20003 / 10000 is menu 2, and the rest is 3.
TEST_F(FormWindowTest, SkinMenuCommandsRunTheirMenusRoutine) {
  HWND w = MakeWindow();
  std::vector<UINT>& passed = WatchPassedOn(w);
  ApplyWindowSkin(w, {});
  std::vector<std::pair<int, int>> ran;
  auto& table = SkinMenuTable();
  // The table is shared by the program, so the numbers count on from whatever it already holds and
  // only the two records added here are taken off at the end.
  const std::size_t before = table.size();
  for (int menu = 1; menu <= 2; ++menu) {
    SkinMenuRecord record;
    const int number = static_cast<int>(before) + menu;
    if (menu == 2) record.command_routine = [&ran, number](int item) { ran.push_back({number, item}); };
    table.push_back(std::move(record));
  }
  const WPARAM second = static_cast<WPARAM>(before + 2);
  struct Case {
    // A nonzero `control` means the command comes from a control. Its number may look like a
    // menu's by chance, so the routine must not run.
    WPARAM command;
    LPARAM control;
    std::vector<std::pair<int, int>> ran;
  };
  const Case cases[] = {
      {second * 10000 + 3, 0, {{static_cast<int>(second), 3}}},
      {second * 10000 + 3, reinterpret_cast<LPARAM>(w), {}},  // a control's command
      {(second - 1) * 10000 + 3, 0, {}},                      // a menu without a routine
      {(second + 1) * 10000 + 3, 0, {}},                      // beyond the table
      {3, 0, {}},                                             // four digits or fewer: menu 0
  };
  for (const Case& c : cases) {
    ran.clear();
    const int before_passed = Count(passed, WM_COMMAND);
    SendMessageW(w, WM_COMMAND, c.command, c.control);
    EXPECT_EQ(ran, c.ran) << c.command;
    EXPECT_EQ(Count(passed, WM_COMMAND), before_passed + 1) << c.command;  // always passed on
  }
  // The added routine refers to the local `ran`, so its record may not outlive this test.
  table.resize(before);
}

TEST_F(FormWindowTest, ChildrenGetOneBrushAtATimeWhichGoesWithThem) {
  HWND w = MakeWindow();
  std::vector<UINT>& passed = WatchPassedOn(w);
  HWND label = CreateWindowExW(0, L"STATIC", L"t", WS_CHILD | WS_VISIBLE, 10, 40, 80, 20, w, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  SkinWithGreyPicture(w);
  // Asks the form for a child's brush as the child itself would when painting, and returns the
  // bare handle so that it can still be examined after the brush has been deleted.
  auto colour = [&](HWND child) {
    win32::WindowDc dc(child);
    const LRESULT answer =
        SendMessageW(w, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(child));
    return reinterpret_cast<HGDIOBJ>(answer);
  };
  SetSkinControlOptions(true, std::nullopt, std::nullopt);  // not transparent: the window answers itself
  colour(label);
  EXPECT_EQ(Count(passed, WM_CTLCOLORSTATIC), 1);
  EXPECT_EQ(GetPropW(label, win32::property::kBackgroundBrush), nullptr);
  SetSkinControlOptions(true, 0, std::nullopt);
  HGDIOBJ first = colour(label);
  HGDIOBJ second = colour(label);
  EXPECT_EQ(Count(passed, WM_CTLCOLORSTATIC), 1);  // answered by the skin
  // GetObjectType gives 0 for a handle that is no longer a GDI object. A child repaints often, so
  // without this deletion every answer would leak a brush.
  EXPECT_EQ(GetObjectType(first), 0u);             // the second answer deleted the first
  EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH));
  DestroyWindow(label);
  EXPECT_EQ(GetObjectType(second), 0u);  // gone with the child
  HWND another = CreateWindowExW(0, L"STATIC", L"u", WS_CHILD | WS_VISIBLE, 10, 70, 80, 20, w, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  HGDIOBJ last = colour(another);
  // The child is still alive here, so its brush has to go in the course of the parent's
  // destruction.
  DestroyWindow(w);
  EXPECT_EQ(GetObjectType(last), 0u);  // gone with the window

  // An owner-drawn list box's item and an unreadable item go on to the window.
  HWND form = MakeWindow();
  std::vector<UINT>& form_passed = WatchPassedOn(form);
  ApplyWindowSkin(form, {});
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.hwndItem = form;
  SendMessageW(form, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  // 1 is no readable address. The procedure has to find that out before it looks into the
  // structure, and still pass the message on; the notification below is the same.
  SendMessageW(form, WM_DRAWITEM, 0, 1);
  SendMessageW(form, WM_NOTIFY, 0, 1);
  EXPECT_EQ(Count(form_passed, WM_DRAWITEM), 2);
  EXPECT_EQ(Count(form_passed, WM_NOTIFY), 1);
  // These options hold for the whole module, so they are put back for the tests that follow.
  SetSkinControlOptions(true, std::nullopt, std::nullopt);
}

// Destroys the middle one of three forms first, so that one window before the gap keeps its index
// and one after it moves down. Then the first goes, and the last.
TEST_F(FormWindowTest, ADestroyedFormLeavesNothingBehindAndTheOthersAreRenumbered) {
  const int dcs = RegisteredMemoryDcCount();
  HWND w[3] = {MakeWindow(), MakeWindow(), MakeWindow()};
  HWND buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    ApplyWindowSkin(w[i], {.framed = true});
    buttons[i] = MakeChild(w[i], BS_PUSHBUTTON, 40);
    RegisterSkinControl(i + 1, ControlFamily::kButtons, buttons[i]);
  }
  HWND common = MakeChild(w[2], BS_PUSHBUTTON, 70);
  // The common controls have properties of their own for the two indices, so they have to be
  // renumbered apart from the other families.
  RegisterSkinControl(3, ControlFamily::kCommonControls, common);
  // A child outside every family list that names its window all the same,
  // and custom-drawn controls inside the window and in a plain one.
  HWND loose = MakeChild(w[2], BS_PUSHBUTTON, 100);
  SetNumberProperty(loose, win32::property::kWindowIndex, 3);
  HWND plain = MakeWindow();
  HWND custom_inside = MakeChild(w[2], BS_PUSHBUTTON, 130);
  HWND custom_outside = MakeChild(plain, BS_PUSHBUTTON, 10);
  TestControl inside(custom_inside), outside(custom_outside);
  SetNumberProperty(custom_inside, win32::property::kWindowIndex, 3);
  // 5 is the index of no window here. The control's parent has no record, so the renumbering is
  // expected to set it to 0 rather than leave it pointing at a stranger.
  SetNumberProperty(custom_outside, win32::property::kWindowIndex, 5);

  // The form going holds a picture, a running hover timer, a fade, tool
  // tips and a menu bar.
  SkinWindowRecord& doomed = *SkinRecordOf(w[1]);
  GiveGreyPicture(w[1], doomed);
  doomed.caption_cache_dc = CreateRegisteredMemoryDc(10, 10);
  // These three, and the source DC of the fade started below, have to be gone after the
  // destruction, when the count is back at `dcs`.
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs + 3);
  SendMessageW(w[1], WM_MOUSEHOVER, 0, 0);
  SendMessageW(w[1], WM_MOUSEMOVE, 0, At(150, 5));
  ASSERT_TRUE(doomed.hover_timer_on);
  StartFade({.window = w[1], .width = 10, .height = 10, .source_dc = CreateRegisteredMemoryDc(10, 10)});
  // The handle is read now because `doomed` refers to a record that leaves the table with its
  // window and must not be used after that.
  HWND tips = doomed.caption_tooltips.Handle();
  ASSERT_NE(tips, nullptr);
  HMENU bar = CreateMenu();
  SetPropW(w[1], win32::property::kMenuBar, bar);

  // WM_NCDESTROY is sent within this call, so the clean-up is complete when it returns.
  DestroyWindow(w[1]);
  EXPECT_EQ(SkinWindowCount(), 2);
  EXPECT_EQ(FindSkinWindowIndex(w[1]), 0);
  EXPECT_EQ(HoveredCaptionButton(), 0);  // the button hovered was the destroyed window's
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);
  for (const FadeAnimation& fade : RunningFades()) EXPECT_NE(fade.request.window, w[1]);
  EXPECT_FALSE(IsWindow(tips));
  EXPECT_FALSE(IsMenu(bar));

  struct Expect {
    HWND window;
    const wchar_t* property;
    int value;
  };
  // The third window moves from index 3 to 2, and whatever names it follows. `buttons[2]` keeps 1
  // as its own index, which counts within its window and family and not across windows.
  const Expect after_second[] = {
      {w[0], win32::property::kOwnIndex, 1},
      {w[2], win32::property::kOwnIndex, 2},
      {buttons[0], win32::property::kWindowIndex, 1},
      {buttons[2], win32::property::kWindowIndex, 2},
      {buttons[2], win32::property::kOwnIndex, 1},
      {common, win32::property::kCommonWindowIndex, 2},
      {common, win32::property::kCommonOwnIndex, 1},
      {loose, win32::property::kWindowIndex, 2},
      {custom_inside, win32::property::kWindowIndex, 2},
      {custom_outside, win32::property::kWindowIndex, 0},
  };
  for (const Expect& e : after_second) {
    EXPECT_EQ(Property(e.window, e.property), e.value) << reinterpret_cast<std::uintptr_t>(e.window);
  }
  // A handle given to a new window finds no old record.
  HWND fresh = MakeWindow();
  EXPECT_EQ(SkinRecordOf(fresh), nullptr);

  DestroyWindow(w[0]);
  EXPECT_EQ(Property(w[2], win32::property::kOwnIndex), 1);
  EXPECT_EQ(Property(buttons[2], win32::property::kWindowIndex), 1);
  EXPECT_EQ(Property(custom_inside, win32::property::kWindowIndex), 1);
  // The last skinned form going touches no custom-drawn control.
  SetNumberProperty(custom_outside, win32::property::kWindowIndex, 7);
  // With no skinned window left there is no renumbering, so the 7 stays. In the first destruction
  // the same control was set to 0.
  DestroyWindow(w[2]);
  EXPECT_EQ(SkinWindowCount(), 0);
  EXPECT_EQ(Property(custom_outside, win32::property::kWindowIndex), 7);
}

TEST_F(FormWindowTest, ANewTitleIsPaintedInGbkBeforeTheWindowStoresIt) {
  struct Case {
    bool show_caption, framed;
    bool painted;
  };
  // The title is painted only with a frame and a shown caption together; either one missing is
  // enough to leave it out.
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    titles_.clear();
    HWND w = MakeWindow();
    SetWindowTextW(w, L"旧");
    ApplyWindowSkin(w, {.framed = c.framed, .show_caption = c.show_caption});
    SetWindowTextW(w, L"福彩3D 统计");
    // Exactly one painting for a change of title. The text set before skinning must not be
    // counted, and it serves as the old title below.
    ASSERT_EQ(titles_.size(), c.painted ? 1u : 0u) << c.show_caption << c.framed;
    if (c.painted) {
      EXPECT_EQ(titles_[0].first, std::string("福彩3D 统计"));  // GBK, as every text of the program
      // The new text isn't in the window yet when the title is painted, so the painter has to be
      // handed it and can't ask the window.
      EXPECT_EQ(titles_[0].second, L"旧");
    }
    DestroyWindow(w);
  }
}

TEST_F(FormWindowTest, AWindowProcedureNeverEndsGdiplus) {
  HWND w = MakeWindow();
  ApplyWindowSkin(w, {});
  const std::uintptr_t token = SkinModuleResources().gdiplus_token;
  ASSERT_NE(token, 0u);
  // WM_QUIT normally ends the message loop and reaches no window, so it is sent directly here.
  // GDI+ belongs to the module and may be in use by other windows, so one procedure must leave it
  // running.
  SendMessageW(w, WM_QUIT, 0, 0);
  EXPECT_EQ(SkinModuleResources().gdiplus_token, token);
}

// Last of all in this program: GDI+ is not started again, as in the
// program after its message loop.
TEST(SkinModuleEnd, ShuttingTheModuleDownEndsGdiplusOnce) {
  ASSERT_NE(SkinModuleResources().gdiplus_token, 0u);
  ShutdownSkinModule();
  // The zero token marks GDI+ as ended, and the second call goes by it: shutting GDI+ down twice
  // with one token is not allowed.
  EXPECT_EQ(SkinModuleResources().gdiplus_token, 0u);
  ShutdownSkinModule();  // twice: nothing more
  EXPECT_EQ(SkinModuleResources().gdiplus_token, 0u);
}

}  // namespace
}  // namespace skin::core
