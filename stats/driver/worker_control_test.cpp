#include "stats/driver/worker_control.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "stats/driver/driver_test_support.hpp"
#include "stats/driver/pause.hpp"

namespace stats {
namespace {

using driver_test::FakeTimer;

// What a caller of StopTableWorker relies on afterwards: no worker runs
// (and the answer says so), the stop flag is down for the next build and
// the builder starts again from the first table.
void ExpectStopped(WorkerControl& control, ThreadState state_after) {
  const bool stopped = control.StopTableWorker();
  EXPECT_EQ(control.GetWorkerThreadState(), state_after);
  EXPECT_EQ(stopped, control.GetWorkerThreadState() != ThreadState::kRunning);
  EXPECT_FALSE(control.StopRequested());
  EXPECT_EQ(control.StopFlag().load(), 0);
  EXPECT_EQ(control.TableBuildStage(), 0);
}

// Starts a worker that runs until the stop flag is raised and then does
// `at_end`; returns once the worker runs.
void StartWorkerUntilStopped(WorkerControl& control, std::function<void()> at_end = {}) {
  std::atomic<bool> started{false};
  ASSERT_TRUE(control.StartTableWorker([&control, &started, at_end = std::move(at_end)] {
    started = true;
    while (!control.StopRequested()) SleepMilliseconds(1);
    if (at_end) at_end();
  }));
  while (!started) SleepMilliseconds(1);
}

TEST(WorkerControl, StopWithoutAWorkerReturnsAtOnce) {
  FakeTimer timer;
  WorkerControl control(&timer);
  int pumped = 0;
  control.SetEventPump([&] { ++pumped; });
  timer.SetPeriod(200);
  control.SetTableBuildStage(7);
  EXPECT_EQ(control.GetWorkerThreadState(), ThreadState::kUnknown);
  ExpectStopped(control, ThreadState::kUnknown);
  EXPECT_EQ(pumped, 0);
  EXPECT_EQ(timer.Period(), 0);
}

TEST(WorkerControl, StopEndsAWorkerThatPollsTheFlag) {
  FakeTimer timer;
  WorkerControl control(&timer);
  std::atomic<int> pumped{0};
  std::atomic<bool> started{false};
  std::atomic<bool> saw_flag{false};
  control.SetEventPump([&] {
    // Handlers that run during the wait find the flag raised.
    EXPECT_TRUE(control.StopRequested());
    ++pumped;
  });
  ASSERT_TRUE(control.StartTableWorker([&] {
    started = true;
    while (!control.StopRequested()) SleepMilliseconds(1);
    saw_flag = true;
  }));
  while (!started) SleepMilliseconds(1);
  control.SetTableBuildStage(5);
  EXPECT_EQ(control.GetWorkerThreadState(), ThreadState::kRunning);
  // A second worker is refused while the first runs.
  EXPECT_FALSE(control.StartTableWorker([] {}));

  ExpectStopped(control, ThreadState::kEnded);
  EXPECT_TRUE(saw_flag) << "the worker ended by seeing the flag";
  EXPECT_GE(pumped, 1);

  // The next worker starts once the last one has ended; what it wrote is
  // visible once the stop returns.
  int written = 0;  // not atomic: the wait is what publishes it
  ASSERT_TRUE(control.StartTableWorker([&] {
    SleepMilliseconds(30);
    written = 42;
  }));
  ExpectStopped(control, ThreadState::kEnded);
  EXPECT_EQ(written, 42);
}

TEST(WorkerControl, TimerIsOffAfterTheWaitEvenIfTheFinishingBuildReArmedIt) {
  FakeTimer timer;
  WorkerControl control(&timer);
  // A build that read the flag just before it was raised: it ends by
  // arming the timer for the next table.
  StartWorkerUntilStopped(control, [&control] { control.SetTimerPeriod(200); });
  ExpectStopped(control, ThreadState::kEnded);
  EXPECT_EQ(timer.Period(), 0);
  EXPECT_GE(timer.Calls(), 3);  // off, re-armed by the worker, off again
}

TEST(WorkerControl, NoWorkerStartsWhileAPauseIsHeld) {
  FakeTimer timer;
  WorkerControl control(&timer);
  StartWorkerUntilStopped(control);
  // A timer tick that runs during the wait tries to start the next worker,
  // as the builder's tick does: the pause refuses it.
  int refused = 0;
  control.SetEventPump([&] { refused += control.StartTableWorker([] {}) ? 0 : 1; });
  timer.SetPeriod(100);
  {
    auto pause = control.Pause();
    EXPECT_TRUE(control.Paused());
    EXPECT_EQ(control.GetWorkerThreadState(), ThreadState::kEnded);
    EXPECT_EQ(timer.Period(), 0);
    EXPECT_GE(refused, 1);
    EXPECT_FALSE(control.StartTableWorker([] {}));
    {
      // Pauses nest: the inner one ending leaves the outer one holding.
      auto inner = control.Pause();
      WorkerPause moved = std::move(inner);
    }
    EXPECT_TRUE(control.Paused());
    EXPECT_FALSE(control.StartTableWorker([] {}));
    EXPECT_EQ(control.GetWorkerThreadState(), ThreadState::kEnded);
  }
  EXPECT_FALSE(control.Paused());
  // The token does not re-arm the builder; a worker starts again once it is gone.
  EXPECT_EQ(timer.Period(), 0);
  ASSERT_TRUE(control.StartTableWorker([] {}));
  control.Shutdown();
}

TEST(WorkerControl, ShutdownWaitsForTheWorkerWithoutPumping) {
  std::atomic<bool> started{false};
  int pumped = 0;
  {
    WorkerControl control;
    control.SetEventPump([&] { ++pumped; });
    ASSERT_TRUE(control.StartTableWorker([&] {
      started = true;
      while (!control.StopRequested()) SleepMilliseconds(1);
    }));
    while (!started) SleepMilliseconds(1);
  }  // the destructor raised the flag and waited
  EXPECT_EQ(pumped, 0);
}

}  // namespace
}  // namespace stats
