#pragma once
// Starting, querying and stopping the worker threads.
//
// The table pre-builder and the UI share the record database's one cursor,
// the hidden build grid and the cache folders without a lock. What keeps
// them apart is the stop-and-wait rule: before the UI builds a table or
// touches the data it calls StopTableWorker, which raises the stop flag
// that every table loop tests once per draw and waits until the worker
// thread has ended. A worker always ends by seeing the flag; no thread is
// ever ended from outside.
//
// Everything the worker and the UI both touch here is atomic.

#include <atomic>
#include <functional>
#include <thread>

namespace stats {

// What GetWorkerThreadState reports. kUnknown (no thread was ever started)
// counts everywhere as a thread that does not run.
enum class ThreadState : int { kUnknown = 0, kRunning = 1, kEnded = 2 };

// The background builder's timer: a period in milliseconds, 0 = off. The
// Win32 timer implements it for the main window; a build on the worker
// thread re-arms it, so an implementation must accept calls from any
// thread.
class BuilderTimer {
 public:
  virtual ~BuilderTimer() = default;
  virtual void SetPeriod(int milliseconds) = 0;
};

class WorkerControl;

// The UI thread's hold on what it shares with the table worker: the record
// database's one cursor, the build grid, the cache folders and the values a
// build reads (the filter choices). Taking one (WorkerControl::Pause,
// TableDriver::PauseWorker) stops the worker the stop-and-wait way, and no
// worker starts again while one is held, whatever timer ticks the waits
// let run. Code of the UI thread that touches the record database while
// the builder may run takes one as its argument, so it cannot be called
// without it:
//
//   auto pause = driver.PauseWorker();
//   shell::PrepareWorkingDatabases(pause, ...);
//
// The token does not re-arm the builder's timer when it goes: whoever wants
// the building to go on sets the period, as after any stop.
class [[nodiscard]] WorkerPause {
 public:
  WorkerPause(WorkerPause&& other) noexcept : control_(other.control_) { other.control_ = nullptr; }
  WorkerPause(const WorkerPause&) = delete;
  WorkerPause& operator=(const WorkerPause&) = delete;
  WorkerPause& operator=(WorkerPause&&) = delete;
  ~WorkerPause();

 private:
  friend class WorkerControl;
  explicit WorkerPause(WorkerControl& control) : control_(&control) {}
  WorkerControl* control_;
};

// One kind of worker: at most one thread at a time.
class WorkerThread {
 public:
  WorkerThread() = default;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;
  // Waits for a thread still running: its owner must have made it end.
  ~WorkerThread();

  // Runs `routine` on a new thread. False, starting nothing, while the
  // previous thread still runs or when the thread cannot be created.
  bool Start(std::function<void()> routine);
  ThreadState State() const { return static_cast<ThreadState>(state_.load(std::memory_order_acquire)); }
  // Waits until the thread (if any) has ended and releases it; the state
  // stays kEnded.
  void Join();

 private:
  std::thread thread_;
  std::atomic<int> state_{static_cast<int>(ThreadState::kUnknown)};
};

// The shared state of the table worker and the stop-and-wait routine.
class WorkerControl {
 public:
  static constexpr int kWaitStepMilliseconds = 20;

  explicit WorkerControl(BuilderTimer* timer = nullptr) : timer_(timer) {}
  WorkerControl(const WorkerControl&) = delete;
  WorkerControl& operator=(const WorkerControl&) = delete;
  // Stops a running worker (without pumping events) before going away.
  ~WorkerControl() { Shutdown(); }

  // Called at every 20 ms step of the wait: the main window lets pending
  // window events run there. Handlers that run from it find the timer off
  // and the stop flag raised. It is called on the thread that waits (the
  // download thread waits too), so it must do nothing off the UI thread.
  void SetEventPump(std::function<void()> pump) { pump_ = std::move(pump); }
  void SetTimer(BuilderTimer* timer) { timer_ = timer; }
  // Sets the builder timer's period (0 = off); nothing without a timer.
  void SetTimerPeriod(int milliseconds) const {
    if (timer_) timer_->SetPeriod(milliseconds);
  }

  // StopTableBuild: 1 while StopTableWorker waits; every table loop tests it.
  const std::atomic<int>& StopFlag() const { return stop_; }
  bool StopRequested() const { return stop_.load(std::memory_order_relaxed) != 0; }
  // TableBuildStage: the number of the table the background builder builds next.
  int TableBuildStage() const { return stage_.load(std::memory_order_relaxed); }
  void SetTableBuildStage(int stage) { stage_.store(stage, std::memory_order_relaxed); }
  // Adds 1 and returns the new stage.
  int AdvanceTableBuildStage() { return stage_.fetch_add(1, std::memory_order_relaxed) + 1; }

  // Starts the table worker (UI thread only); false while one still runs,
  // while a pause is held or when no thread could be created.
  bool StartTableWorker(std::function<void()> routine) {
    return !Paused() && worker_.Start(std::move(routine));
  }
  ThreadState GetWorkerThreadState() const { return worker_.State(); }

  // Switches the timer off, raises the stop flag and waits in 20 ms steps
  // (pumping events) until the worker has ended, switches the timer off
  // again (a build that finished meanwhile may have re-armed it), resets
  // the stage and the flag to 0. True when no table worker runs any more.
  // Everything the worker wrote is visible to the caller afterwards.
  bool StopTableWorker();

  // Stops the worker and keeps it from starting until the token goes (UI
  // thread only). The worker has ended when it returns: nothing can start
  // one while the wait pumps events.
  WorkerPause Pause();
  bool Paused() const { return pauses_ > 0; }

  // The end of the program: raises the flag and waits for the worker
  // without pumping events.
  void Shutdown();

 private:
  friend class WorkerPause;
  BuilderTimer* timer_ = nullptr;
  std::function<void()> pump_;
  std::atomic<int> stop_{0};
  std::atomic<int> stage_{0};
  int pauses_ = 0;  // UI thread only
  WorkerThread worker_;  // last: ends before the rest goes away
};

}  // namespace stats
