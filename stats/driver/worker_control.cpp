#include "stats/driver/worker_control.hpp"

#include <system_error>

#include "stats/driver/pause.hpp"

namespace stats {

WorkerThread::~WorkerThread() { Join(); }

bool WorkerThread::Start(std::function<void()> routine) {
  if (State() == ThreadState::kRunning) return false;
  // The previous thread has ended; release it before the next one.
  Join();
  const int before = state_.load(std::memory_order_relaxed);
  state_.store(static_cast<int>(ThreadState::kRunning), std::memory_order_release);
  try {
    thread_ = std::thread([this, routine = std::move(routine)] {
      routine();
      // The last thing the thread does: everything it wrote is visible to
      // whoever reads kEnded.
      state_.store(static_cast<int>(ThreadState::kEnded), std::memory_order_release);
    });
  } catch (const std::system_error&) {
    state_.store(before, std::memory_order_release);
    return false;
  }
  return true;
}

void WorkerThread::Join() {
  if (thread_.joinable()) thread_.join();
}

bool WorkerControl::StopTableWorker() {
  SetTimerPeriod(0);
  while (GetWorkerThreadState() == ThreadState::kRunning) {
    stop_.store(1, std::memory_order_relaxed);
    if (pump_) pump_();
    SleepMilliseconds(kWaitStepMilliseconds);
  }
  // A build that ended between the first switch-off and the stop flag has
  // re-armed the timer on its way out; the next tick must not start
  // another worker while the caller works on the data.
  SetTimerPeriod(0);
  // The thread itself is released by the next start or at the end: only
  // the thread that starts workers touches it.
  stage_.store(0, std::memory_order_relaxed);
  stop_.store(0, std::memory_order_relaxed);
  // No settling pause: the loop above returns only once the worker has
  // ended, and every table click and data step waits here.
  return GetWorkerThreadState() != ThreadState::kRunning;
}

WorkerPause::~WorkerPause() {
  if (control_) --control_->pauses_;
}

WorkerPause WorkerControl::Pause() {
  // Held before the wait: a tick the pump runs starts no new worker.
  ++pauses_;
  WorkerPause pause(*this);
  StopTableWorker();
  return pause;
}

void WorkerControl::Shutdown() {
  if (GetWorkerThreadState() == ThreadState::kRunning) stop_.store(1, std::memory_order_relaxed);
  worker_.Join();
  stage_.store(0, std::memory_order_relaxed);
  stop_.store(0, std::memory_order_relaxed);
}

}  // namespace stats
