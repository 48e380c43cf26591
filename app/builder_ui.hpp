#pragma once
// The background builder's timer and progress bar on the main window. The
// table worker re-arms the timer and moves the bar from its own thread, so
// both accept calls from any thread and hand them to the UI thread.

#include <atomic>
#include <functional>
#include <memory>

#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/runtime.hpp"
#include "stats/driver/table_driver.hpp"

namespace app {

// Runs `task` now on the UI thread, or hands it to the UI thread from any other.
inline void RunOnUiThreadSoon(std::function<void()> task) {
  if (gui::IsUiThread()) {
    task();
  } else {
    gui::PostToUiThread(std::move(task));
  }
}

// The worker re-arms the timer at the end of its build, while the UI may be
// switching it off: the latest period wins, whichever thread set it and in
// whatever order the posted updates run.
class UiTimer : public stats::BuilderTimer {
 public:
  explicit UiTimer(gui::Timer* timer) : state_(std::make_shared<State>()) { state_->timer = timer; }
  ~UiTimer() override { state_->timer = nullptr; }
  void SetPeriod(int milliseconds) override {
    state_->period.store(milliseconds);
    RunOnUiThreadSoon([state = state_] { Apply(*state); });
  }

 private:
  struct State {
    gui::Timer* timer = nullptr;  // UI thread only
    std::atomic<int> period{0};
  };
  static void Apply(State& s) {
    if (!s.timer || !s.timer->Exists()) return;
    const int period = s.period.load();
    if (s.timer->Interval() != period) s.timer->SetInterval(period);
  }
  std::shared_ptr<State> state_;
};

class UiProgress : public stats::BuilderProgress {
 public:
  explicit UiProgress(gui::ProgressBar* bar) : state_(std::make_shared<State>()) { state_->bar = bar; }
  ~UiProgress() override { state_->bar = nullptr; }
  void SetMaximum(int maximum) override {
    Run([maximum](gui::ProgressBar& bar) { bar.SetRange(0, maximum); });
  }
  void SetPosition(int position) override {
    Run([position](gui::ProgressBar& bar) { bar.SetPosition(position); });
  }
  void SetVisible(bool visible) override {
    Run([visible](gui::ProgressBar& bar) { bar.SetVisible(visible); });
  }

 private:
  struct State {
    gui::ProgressBar* bar = nullptr;
  };
  void Run(std::function<void(gui::ProgressBar&)> change) {
    RunOnUiThreadSoon([state = state_, change = std::move(change)] {
      if (state->bar && state->bar->Exists()) change(*state->bar);
    });
  }
  std::shared_ptr<State> state_;
};

}  // namespace app
