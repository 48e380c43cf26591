// The UI thread: work posted from other threads, letting events run, and
// the message loop's end.
#include "platform/gui/runtime.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/gui/form.hpp"
#include "platform/gui/gui_test_support.hpp"

namespace {

// The vectors need no lock: the closures touch them only on the UI thread, which also reads them
// here.
TEST(UiThread, ClosuresPostedByAWorkerRunOnTheUiThreadInOrder) {
  ASSERT_TRUE(gui::StartRunTime());
  EXPECT_TRUE(gui::IsUiThread());
  DWORD ui = GetCurrentThreadId();
  std::vector<DWORD> ran_on;
  std::vector<int> order;
  std::atomic<DWORD> worker_id{0};
  std::atomic<bool> posted_all{false};
  std::atomic<bool> worker_is_ui{true};
  std::thread worker([&] {
    worker_id = GetCurrentThreadId();
    worker_is_ui = gui::IsUiThread();
    for (int i = 0; i < 5; ++i) {
      // `i` is copied because the loop moves on before the closure runs; the rest is borrowed from
      // the test's frame, which outlives the pumping below.
      EXPECT_TRUE(gui::PostToUiThread([&, i] {
        ran_on.push_back(GetCurrentThreadId());
        order.push_back(i);
      }));
    }
    posted_all = true;
  });
  ASSERT_TRUE(guitest::PumpUntil([&] { return order.size() == 5; }));
  worker.join();
  EXPECT_FALSE(worker_is_ui);
  EXPECT_NE(worker_id.load(), ui);
  for (DWORD id : ran_on) EXPECT_EQ(id, ui);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  // An empty function is refused before anything is allocated or posted.
  EXPECT_FALSE(gui::PostToUiThread(nullptr));
}

TEST(UiThread, AWorkerCanWaitForTheUiThreadsAnswer) {
  ASSERT_TRUE(gui::StartRunTime());
  DWORD ui = GetCurrentThreadId();
  std::atomic<int> answer{-1};
  std::atomic<DWORD> asked_on{0};
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    int got = 0;
    // The worker blocks on an event that is set after the closure has run, so the plain int `got`
    // is written before it is read.
    bool ok = gui::RunOnUiThread([&] {
      asked_on = GetCurrentThreadId();
      got = 1;  // the button the user pressed
    });
    EXPECT_TRUE(ok);
    answer = got;  // read only after the call returned: the task has run
    returned = true;
  });
  // Pumping must come before the join: the worker waits until this thread dispatches its closure,
  // so joining first would hang both.
  ASSERT_TRUE(guitest::PumpUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_EQ(answer.load(), 1);
  EXPECT_EQ(asked_on.load(), ui);
  // On the UI thread itself it runs at once.
  int here = 0;
  EXPECT_TRUE(gui::RunOnUiThread([&] { here = 2; }));
  EXPECT_EQ(here, 2);
}

TEST(UiThread, ASecondThreadCannotBecomeTheUiThread) {
  ASSERT_TRUE(gui::StartRunTime());
  bool started_elsewhere = true;
  std::string error;
  bool form_made_elsewhere = true;
  std::thread other([&] {
    // The exchange fails because `ui_thread` already holds another id, so the call answers false
    // before it registers a class or makes a window.
    started_elsewhere = gui::StartRunTime();
    form_made_elsewhere = gui::Form::Create(gui::FormSpec{.caption = "x", .width = 100, .height = 100}, nullptr,
                                            &error) != nullptr;
  });
  other.join();
  EXPECT_FALSE(started_elsewhere);
  EXPECT_FALSE(form_made_elsewhere);
  EXPECT_FALSE(error.empty());
}

TEST(UiThread, DoEventsRunsWhatIsPendingAndLeavesAQuitRequestQueued) {
  ASSERT_TRUE(gui::StartRunTime());
  int runs = 0;
  ASSERT_TRUE(gui::PostToUiThread([&] { ++runs; }));
  EXPECT_TRUE(gui::DoEvents());
  EXPECT_EQ(runs, 1);

  PostQuitMessage(3);
  // Windows hands out WM_QUIT only once no posted messages remain, so this closure still runs
  // first although it was queued after the request.
  ASSERT_TRUE(gui::PostToUiThread([&] { ++runs; }));
  EXPECT_FALSE(gui::DoEvents()) << "the quit request was seen";
  EXPECT_EQ(runs, 2) << "what came before the quit request ran";
  // Returns at the first pump instead of waiting out the 20 ms, and queues the request again with
  // its code 3.
  EXPECT_FALSE(gui::DoEventsFor(20));
  MSG msg;
  // Taking the request out also keeps it from ending the message loop of a later test.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "still queued for the loop";
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_TRUE(gui::DoEvents());
}

TEST(UiThread, TheMessageLoopEndsWhenTheLastFormIsClosed) {
  auto first = gui::Form::Create(gui::FormSpec{.caption = "一", .width = 200, .height = 120, .frame = gui::Frame::None});
  auto second = gui::Form::Create(gui::FormSpec{.caption = "二", .width = 200, .height = 120, .frame = gui::Frame::None});
  ASSERT_TRUE(first && second);
  guitest::ShowQuietly(first->Hwnd());
  guitest::ShowQuietly(second->Hwnd());
  // Closed one after the other from inside the loop, the way the program
  // closes its windows.
  gui::PostToUiThread([&] { PostMessageW(first->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); });
  // Both closures are queued before the loop starts; each only posts the close, which a later turn
  // of the loop dispatches.
  gui::PostToUiThread([&] { PostMessageW(second->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); });
  EXPECT_EQ(gui::RunMessageLoop(), 0);
  EXPECT_FALSE(first->IsOpen());
  EXPECT_FALSE(second->IsOpen());

  // A quit request ends it too, with its code.
  auto third = gui::Form::Create(gui::FormSpec{.caption = "三", .width = 200, .height = 120, .frame = gui::Frame::None});
  guitest::ShowQuietly(third->Hwnd());
  gui::PostToUiThread([] { PostQuitMessage(5); });
  // The open form keeps `live_forms` above 0, so the loop reads the queue and finds the quit code;
  // with no form it would answer 0 at once.
  EXPECT_EQ(gui::RunMessageLoop(), 5);
  EXPECT_TRUE(third->IsOpen());
}

}  // namespace
