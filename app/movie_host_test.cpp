// The movie host over the system's control host, with the tests' own
// movie control (app/testing/movie_control.hpp) in place of the real one.
#include "app/movie_host.hpp"

#include <gtest/gtest.h>
#include <ole2.h>
#include <oleauto.h>
#include <windows.h>

#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/testing/movie_control.hpp"
#include "platform/gui/gui_test_support.hpp"

namespace app {
namespace {

// Registered nowhere.
constexpr const char* kAbsentId = "{0D6E1F0A-8B7C-4D2E-9A3B-1C2D3E4F5A6B}";
using apptest::kTestMovieId;
// A reference to the test control's own log, so assigning to it or clearing its vectors changes
// the very object the control writes into.
apptest::ControlLog& g_log = apptest::MovieControlLog();

// The suite registers the window class and the test control once. Each test then gets a fresh
// parent window and an empty log, and must end with no host record left.
class MovieHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A fatal assertion leaves this function at once, so without the control host neither the
    // class nor the test control gets registered. The Attach test also relies on this call, as it
    // creates an AtlAxWin window by class name without loading anything itself.
    ASSERT_TRUE(InitFlashHostModule()) << "the system's control host (atl.dll) is missing";
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LotteryTestParent";
    // The result is not checked: if the class is missing, the window creation in SetUp fails and
    // its assertion reports it.
    RegisterClassW(&wc);
    ASSERT_TRUE(apptest::RegisterTestMovieControl());
  }
  static void TearDownTestSuite() { apptest::RevokeTestMovieControl(); }
  void SetUp() override {
    // Resets the object count along with the calls and messages, so the figures a test reads are
    // its own.
    g_log = {};
    // Created without WS_VISIBLE, so the parent never appears on screen; child windows and their
    // geometry work all the same.
    parent_ = CreateWindowExW(0, L"LotteryTestParent", L"movie", WS_OVERLAPPEDWINDOW, 10, 10, 500, 400, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    // One test destroys its parent itself, hence the check. Hosts local to a test body are gone by
    // now, so the count that follows covers their destructors too.
    if (IsWindow(parent_)) DestroyWindow(parent_);
    EXPECT_EQ(FlashInstanceCount(), 0);
  }
  int Children() const {
    int n = 0;
    // Walks the direct children only: a host window counts, the control window inside it does not.
    for (HWND c = GetWindow(parent_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
    return n;
  }
  HWND parent_ = nullptr;
};

TEST_F(MovieHostTest, AMissingControlFailsCleanly) {
  for (const char* id : {std::string(kFlashProgId).c_str(), kAbsentId, "no such control"}) {
    SCOPED_TRACE(id);
    FlashPlayerHost host{std::string(id)};
    EXPECT_EQ(host.Create(parent_, 0, 0, 200, 100), nullptr);
    EXPECT_FALSE(host.IsValid());
    EXPECT_EQ(host.FindInstance(), 0);
    EXPECT_EQ(host.HostWindow(), nullptr);
    EXPECT_EQ(FlashInstanceCount(), 0) << "no record for a control that is not there";
    EXPECT_EQ(Children(), 0) << "no empty host window left behind";
    // Every operation answers its failure value and touches nothing.
    EXPECT_EQ(host.ReadyState(), 1);
    EXPECT_FALSE(host.LoadMovie("C:\\movie.swf"));
    EXPECT_EQ(host.Movie(), "");
    // The failure value depends on the operation: -1 for modes and the colour, 0 for a size, an
    // empty string for the movie. A caller has to test for the right one.
    EXPECT_EQ(host.ScaleMode(2), -1);
    EXPECT_EQ(host.AlignMode(), -1);
    EXPECT_EQ(host.WMode(), -1);
    EXPECT_EQ(host.BackgroundColor(), -1);
    EXPECT_EQ(host.Width(300), 0);
    EXPECT_FALSE(host.SetMenuMode(3));
    EXPECT_FALSE(host.SetEventHandlers({}));
    host.Destroy();
  }
  EXPECT_EQ(g_log.live_objects, 0);
}

// Takes one host through its whole life. The log is cleared before each group of calls, so each
// expected list holds exactly what reached the control in that group, in order.
TEST_F(MovieHostTest, CreatesDrivesAndDestroysItsControl) {
  FlashPlayerHost host{kTestMovieId};
  const HWND window = host.Create(parent_, 5, 6, 320, 240);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(host.IsValid());
  EXPECT_EQ(host.FindInstance(), 1);
  // The second call's 0, 0, 10, 10 are ignored: the geometry read below is still 5, 6 and a width
  // of 320.
  EXPECT_EQ(host.Create(parent_, 0, 0, 10, 10), window) << "a valid host is created once";
  EXPECT_EQ(FlashInstanceCount(), 1);
  wchar_t cls[64] = {};
  GetClassNameW(host.ControlWindow(), cls, 64);
  EXPECT_STREQ(cls, L"LotteryTestMovie");
  // The windows nest three deep: parent, host window, control window.
  EXPECT_EQ(GetParent(host.ControlWindow()), window);

  // Geometry of the host in the parent.
  EXPECT_EQ(host.Left(), 5);
  EXPECT_EQ(host.Top(), 6);
  EXPECT_EQ(host.Width(), 320);
  // With an argument the call sets the size and answers the new one; without, it only reads.
  EXPECT_EQ(host.Width(400), 400);
  EXPECT_EQ(host.Height(300), 300);
  EXPECT_EQ(host.Width(), 400);
  EXPECT_EQ(host.Left(), 5) << "a resize keeps the place";

  // Properties by name.
  g_log.calls.clear();
  EXPECT_EQ(host.ScaleMode(2), 2);
  EXPECT_EQ(host.ScaleMode(), 2);
  // Out-of-range modes are refused before they reach the control: neither this 3 nor the 9 below
  // leaves an entry in the log checked at the end of this group.
  EXPECT_EQ(host.ScaleMode(3), -1);
  EXPECT_EQ(host.AlignMode(9), -1);
  // The colour's red and blue bytes change places on the way to the control: 0x112233 goes in,
  // 0x332211 arrives, which is the 3351057 in the log. Reading swaps them back.
  EXPECT_EQ(host.BackgroundColor(0x00112233), 0x00112233);
  EXPECT_EQ(host.BackgroundColor(), 0x00112233);
  EXPECT_EQ(host.WMode(), 3) << "\"Direct\" is neither Window nor Opaque";
  EXPECT_EQ(host.WMode(2), 2);
  EXPECT_EQ(host.WMode(), 2);
  EXPECT_EQ(host.Quality(), 1);
  EXPECT_TRUE(host.Loop(true));
  EXPECT_TRUE(host.Loop());
  EXPECT_EQ(g_log.calls,
            (std::vector<std::string>{"ScaleMode=2", "BackgroundColor=3351057", "WMode=Opaque", "loop=True"}));

  // The movie and the methods.
  g_log.calls.clear();
  EXPECT_FALSE(host.LoadMovie(""));
  EXPECT_TRUE(g_log.calls.empty()) << "an empty path leaves the movie alone";
  // The old movie is cleared first by setting a single space as its name, then the new one is
  // loaded into layer 0. With false and true as arguments, looping is switched on and playback
  // stopped, both after the load.
  EXPECT_TRUE(host.LoadMovie("D:\\video\\a.swf", false, true));
  EXPECT_EQ(g_log.calls,
            (std::vector<std::string>{"Movie= ", "LoadMovie(0,D:\\video\\a.swf)", "loop=True", "StopPlay()"}));
  EXPECT_EQ(host.Movie(), "D:\\video\\a.swf");
  EXPECT_EQ(host.ReadyState(), 4);
  EXPECT_TRUE(host.IsPlaying());
  EXPECT_EQ(host.PercentLoaded(), 100);
  EXPECT_EQ(host.CurrentFrame(), 7);
  EXPECT_TRUE(host.FrameLoaded(3));
  g_log.calls.clear();
  host.Zoom(0);
  // The factor becomes a percentage for the control, 100 / 2 = 50. Zero is handed on as 0, since
  // it cannot be divided by.
  host.Zoom(2);
  EXPECT_EQ(host.Pan(4, -5), 1);
  host.GotoFrame(12);
  host.Play();
  host.Rewind();
  // One call makes two log entries, StopPlay() and then the single space as movie name, so the
  // list has eight entries for seven logged operations before and including it.
  host.CloseMovie();
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"Zoom(0)", "Zoom(50)", "Pan(4,-5,0)", "GotoFrame(12)", "Play()",
                                                   "Rewind()", "StopPlay()", "Movie= "}));

  // Destroyed: the host window goes, and its record.
  host.Destroy();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(host.IsValid());
  EXPECT_EQ(host.HostWindow(), nullptr);
  EXPECT_EQ(FlashInstanceCount(), 0);
  // Lets queued messages run before the objects are counted, so a release that waits for them is
  // included.
  guitest::Pump();
  EXPECT_EQ(g_log.live_objects, 0) << "the control is released";
}

// SendMessageW returns only after the window procedure has run, so the log of messages can be read
// right after each send. It holds what got past the hooks to the control.
TEST_F(MovieHostTest, HooksSeeTheControlsMessagesFirst) {
  FlashPlayerHost host{kTestMovieId};
  ASSERT_NE(host.Create(parent_, 0, 0, 200, 150, 1), nullptr);
  const HWND control = host.ControlWindow();
  // Menu mode 1: the full menu, every message reaches the control.
  g_log.messages.clear();
  for (UINT msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_KEYDOWN})
    SendMessageW(control, msg, 0, 0);
  EXPECT_EQ(g_log.messages,
            (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_KEYDOWN}));

  // Menu mode 3: the right button's press is swallowed, its release not.
  EXPECT_TRUE(host.SetMenuMode(3));
  // A refused mode must leave mode 3 in force, which the swallowed press below shows.
  EXPECT_FALSE(host.SetMenuMode(4));
  g_log.messages.clear();
  // A swallowed message answers 1 to its sender and never appears in the control's log.
  EXPECT_EQ(SendMessageW(control, WM_RBUTTONDOWN, 0, 0), 1);
  SendMessageW(control, WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(g_log.messages, (std::vector<UINT>{WM_RBUTTONUP}));
  g_log.calls.clear();
  EXPECT_TRUE(host.SetMenuMode(2));
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"Menu=False"}));

  // A handler answering 0 swallows; x is the low word as it is, y signed.
  std::vector<std::tuple<int, int, int>> moves;
  int keys = 0;
  FlashEventHandlers handlers;
  handlers.mouse_move = [&](int x, int y, int flags) {
    moves.emplace_back(x, y, flags);
    return 0;
  };
  handlers.key_down = [&](int key, LPARAM) {
    keys = key;
    return 1;
  };
  ASSERT_TRUE(host.SetEventHandlers(handlers));
  g_log.messages.clear();
  // Both words of the LPARAM are 0xFFFF: x is read unsigned as 65535, y signed as -1. The flags
  // are the WPARAM unchanged. The answer 1 again marks a swallowed message.
  EXPECT_EQ(SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, static_cast<LPARAM>(0xFFFFFFFF)), 1);
  SendMessageW(control, WM_KEYDOWN, 'A', 0);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], std::make_tuple(65535, -1, MK_LBUTTON));
  EXPECT_EQ(keys, 'A');
  EXPECT_EQ(g_log.messages, (std::vector<UINT>{WM_KEYDOWN}));
  // Handlers not given stay.
  ASSERT_TRUE(host.SetEventHandlers({}));
  SendMessageW(control, WM_MOUSEMOVE, 0, 0);
  // The second entry proves that the earlier mouse handler still ran after an empty set was given.
  EXPECT_EQ(moves.size(), 2u);

  // A window without a record gets 0 for everything.
  const HWND other =
      CreateWindowExW(0, L"LotteryTestParent", L"", WS_CHILD, 0, 0, 5, 5, parent_, nullptr, nullptr, nullptr);
  EXPECT_EQ(FlashControlWindowProc({other, WM_MOUSEMOVE, 0, 0}), 0);
  DestroyWindow(other);
  // The handlers refer to locals declared after the host, which die before it does. Destroying
  // here drops the record while they still exist.
  host.Destroy();
}

// The parent closing takes the host and the control window with it: the
// record goes at once, and no later window, whatever handle it gets,
// reaches it.
TEST_F(MovieHostTest, AControlWindowDestroyedByItsParentLeavesNoStaleRecord) {
  FlashPlayerHost host{kTestMovieId};
  ASSERT_NE(host.Create(parent_, 0, 0, 200, 150), nullptr);
  int calls = 0;
  FlashEventHandlers handlers;
  handlers.mouse_move = [&](int, int, int) {
    ++calls;
    return 1;
  };
  ASSERT_TRUE(host.SetEventHandlers(handlers));
  // Both handles are saved now, because the host can no longer name its windows once the record is
  // gone.
  const HWND old_host = host.HostWindow();
  const HWND old_control = host.ControlWindow();
  DestroyWindow(parent_);
  EXPECT_EQ(FlashInstanceCount(), 0);
  EXPECT_FALSE(host.IsValid());
  EXPECT_EQ(host.FindInstance(), 0);
  host.Destroy();  // finds nothing, changes nothing

  // New windows, some of which may well get the old handles.
  SetUp();
  std::vector<HWND> made;
  bool reused = false;
  // All 64 windows stay open together, so each has a handle of its own and the chance of meeting
  // an old one grows.
  for (int i = 0; i < 64; ++i) {
    const HWND w =
        CreateWindowExW(0, L"LotteryTestParent", L"", WS_CHILD, 0, 0, 5, 5, parent_, nullptr, nullptr, nullptr);
    made.push_back(w);
    reused = reused || w == old_host || w == old_control;
    EXPECT_EQ(FlashControlWindowProc({w, WM_MOUSEMOVE, 0, 0}), 0);
    EXPECT_FALSE(host.IsValid());
  }
  EXPECT_EQ(calls, 0);
  for (HWND w : made) DestroyWindow(w);
  // Handle reuse is up to the system, so its absence is only reported and does not fail the test.
  if (!reused) std::cout << "(no handle was reused this time)\n";

  // The same object makes a new host afterwards.
  ASSERT_NE(host.Create(parent_, 0, 0, 100, 100), nullptr);
  EXPECT_EQ(host.FindInstance(), 1);
  SendMessageW(host.ControlWindow(), WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(calls, 0) << "the new record starts without the old handlers";
  host.Destroy();
}

// Attach takes over a host window made elsewhere; the destructor leaves
// the windows running without the subclass.
TEST_F(MovieHostTest, AttachTakesOverAHostAndTheDestructorDetaches) {
  // Widens the id character by character, which is right for plain ASCII only.
  const std::wstring id(kTestMovieId, kTestMovieId + std::string_view(kTestMovieId).size());
  // AtlAxWin takes its window text as the name of the control to create inside it.
  const HWND made = CreateWindowExW(0, L"AtlAxWin", id.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 100, 80, parent_, nullptr,
                                    nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  HWND control = nullptr;
  {
    FlashPlayerHost host{kTestMovieId};
    // The parent contains a host window but is not one itself, so it is refused and no record is
    // made.
    EXPECT_FALSE(host.Attach(parent_)) << "a window without a movie control";
    EXPECT_EQ(FlashInstanceCount(), 0);
    ASSERT_TRUE(host.Attach(made));
    EXPECT_TRUE(host.IsValid());
    EXPECT_EQ(host.HostWindow(), made);
    EXPECT_EQ(host.Width(), 100);
    control = host.ControlWindow();
    // Mode 3 swallows the right button's press, so a subclass left behind after this block would
    // show in the message check below.
    ASSERT_TRUE(host.SetMenuMode(3));
  }
  EXPECT_EQ(FlashInstanceCount(), 0);
  ASSERT_TRUE(IsWindow(made));
  ASSERT_TRUE(IsWindow(control));
  g_log.messages.clear();
  SendMessageW(control, WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(g_log.messages, (std::vector<UINT>{WM_RBUTTONDOWN})) << "no subclass any more";
  DestroyWindow(made);
}

// A copy shares the control; destroying through it ends both.
TEST_F(MovieHostTest, ACopySharesTheRegistration) {
  FlashPlayerHost host{kTestMovieId};
  ASSERT_NE(host.Create(parent_, 0, 0, 200, 150), nullptr);
  {
    FlashPlayerHost copy(host);
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.FindInstance(), 1);
    EXPECT_EQ(FlashInstanceCount(), 1);
    EXPECT_EQ(copy.ScaleMode(1), 1);
    EXPECT_EQ(host.ScaleMode(), 1);
    // Destroyed before the copy's own destructor runs, so the original must notice that the shared
    // record has gone.
    copy.Destroy();
  }
  EXPECT_FALSE(host.IsValid());
  EXPECT_EQ(FlashInstanceCount(), 0);
}

}  // namespace
}  // namespace app
