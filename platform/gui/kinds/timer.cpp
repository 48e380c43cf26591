// The timer: no window of its own. It ticks through a window timer of its
// form's window, whose id is the control's id, every Interval()
// milliseconds; 0 stops it. It lives as long as the form's window.
#include "platform/gui/kinds/timer.hpp"

#include <windows.h>

#include <algorithm>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {

namespace {

class Timer final : public KindBehaviour {
 public:
  void Prepare(ControlState&, const ControlSpec&, WindowRecipe&) const override {}

  bool FormTimer(ControlState& s, WPARAM id) const override {
    if (!s.component_alive || static_cast<UINT_PTR>(s.id) != id) return false;
    s.Raise(EventKind::Timer);
    return true;
  }

  void FormDestroying(ControlState& s, HWND form) const override {
    if (s.interval > 0) KillTimer(form, static_cast<UINT_PTR>(s.id));
  }
};

}  // namespace

const KindBehaviour& TimerBehaviour() {
  static const Timer behaviour;
  return behaviour;
}

void StopTimer(ControlState& s) {
  if (s.kind == Kind::Timer && s.component_alive && s.interval > 0 && s.form && s.form->hwnd) {
    KillTimer(s.form->hwnd, static_cast<UINT_PTR>(s.id));
  }
}

}  // namespace detail

int Timer::Interval() const { return detail::InForm(*s_) ? s_->interval : 0; }

void Timer::SetInterval(int milliseconds) {
  if (!detail::InForm(*s_)) return;
  if (!s_->component_alive || !s_->form || !s_->form->hwnd) return;
  s_->interval = std::max(0, milliseconds);
  auto id = static_cast<UINT_PTR>(s_->id);
  if (s_->interval > 0) {
    SetTimer(s_->form->hwnd, id, static_cast<UINT>(s_->interval), nullptr);
  } else {
    KillTimer(s_->form->hwnd, id);
  }
}

}  // namespace gui
