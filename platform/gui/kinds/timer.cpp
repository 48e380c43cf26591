// The timer: no window of its own. It ticks through a window timer of its
// form's window, whose id is the control's id, every Interval()
// milliseconds; 0 stops it. It lives as long as the form's window.
#include "platform/gui/kinds/timer.hpp"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {

namespace {

class TimerKind final : public ComponentKind {
 public:
  bool FormTimer(ControlState& s, WPARAM id) override {
    if (!Alive() || static_cast<UINT_PTR>(s.id) != id) return false;
    s.Raise(EventKind::Timer);
    return true;
  }

  void FormDestroying(ControlState& s, HWND form) override {
    if (interval_ > 0) KillTimer(form, static_cast<UINT_PTR>(s.id));
  }

  void Destroying(ControlState& s) override {
    if (Alive() && interval_ > 0 && s.form->hwnd) KillTimer(s.form->hwnd, static_cast<UINT_PTR>(s.id));
    ComponentKind::Destroying(s);
  }

  int interval() const { return interval_; }

  void SetInterval(ControlState& s, int milliseconds) {
    if (!Alive() || !s.form->hwnd) return;
    interval_ = std::max(0, milliseconds);
    auto id = static_cast<UINT_PTR>(s.id);
    if (interval_ > 0) {
      SetTimer(s.form->hwnd, id, static_cast<UINT>(interval_), nullptr);
    } else {
      KillTimer(s.form->hwnd, id);
    }
  }

 private:
  int interval_ = 0;
};

}  // namespace

}  // namespace detail

using detail::KindIn;
using detail::TimerKind;

Timer::Timer(detail::ControlKey key) : Control(key) { s_->behaviour = std::make_unique<TimerKind>(); }

int Timer::Interval() const {
  const auto* kind = KindIn<TimerKind>(*s_);
  return kind ? kind->interval() : 0;
}

void Timer::SetInterval(int milliseconds) {
  if (auto* kind = KindIn<TimerKind>(*s_)) kind->SetInterval(*s_, milliseconds);
}

}  // namespace gui
