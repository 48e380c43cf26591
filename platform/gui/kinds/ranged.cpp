// Trackbars, progress bars and scroll bars: a position within a range,
// kept for the window until it is made.
#include "platform/gui/kinds/ranged.hpp"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "platform/gui/internal.hpp"

namespace gui {

using detail::ControlState;
using detail::StateOf;

int Ranged::Minimum() const { return detail::InForm(*s_) ? s_->minimum : 0; }
int Ranged::Maximum() const { return detail::InForm(*s_) ? s_->maximum : 0; }

void Ranged::SetRange(int minimum, int maximum) {
  if (!detail::InForm(*s_)) return;
  if (maximum < minimum) maximum = minimum;
  s_->minimum = minimum;
  s_->maximum = maximum;
  if (!s_->hwnd) {
    // Kept for the window to come, the position within the range.
    if (s_->kind == Kind::ScrollBar) {
      detail::SetScrollBarPosition(*s_, s_->position);
    } else {
      s_->position = std::clamp(s_->position, minimum, maximum);
    }
    return;
  }
  switch (s_->kind) {
    case Kind::Trackbar:
      SendMessageW(s_->hwnd, TBM_SETRANGEMIN, FALSE, minimum);
      SendMessageW(s_->hwnd, TBM_SETRANGEMAX, TRUE, maximum);
      s_->position = static_cast<int>(SendMessageW(s_->hwnd, TBM_GETPOS, 0, 0));
      break;
    case Kind::ProgressBar:
      SendMessageW(s_->hwnd, PBM_SETRANGE32, minimum, maximum);
      s_->position = std::clamp(s_->position, minimum, maximum);
      break;
    case Kind::ScrollBar: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_RANGE | SIF_DISABLENOSCROLL;
      info.nMin = minimum;
      info.nMax = maximum;
      SetScrollInfo(s_->hwnd, SB_CTL, &info, TRUE);
      detail::SetScrollBarPosition(*s_, s_->position);  // a position beyond the new end moves, and says so
      break;
    }
    default:
      break;
  }
}

int Ranged::Position() const {
  if (!detail::InForm(*s_)) return 0;
  if (!s_->hwnd) return s_->position;
  switch (s_->kind) {
    case Kind::Trackbar:
      return static_cast<int>(SendMessageW(s_->hwnd, TBM_GETPOS, 0, 0));
    case Kind::ProgressBar:
      return static_cast<int>(SendMessageW(s_->hwnd, PBM_GETPOS, 0, 0));
    default:
      return s_->position;
  }
}

void Ranged::SetPosition(int position) {
  if (!detail::InForm(*s_) || (!s_->hwnd && !s_->pending)) return;
  position = std::clamp(position, s_->minimum, s_->maximum);
  if (s_->pending && s_->kind != Kind::ScrollBar) {
    s_->position = position;
    return;
  }
  switch (s_->kind) {
    case Kind::Trackbar:
      SendMessageW(s_->hwnd, TBM_SETPOS, TRUE, position);
      s_->position = position;
      break;
    case Kind::ProgressBar:
      SendMessageW(s_->hwnd, PBM_SETPOS, position, 0);
      s_->position = position;
      break;
    case Kind::ScrollBar:
      detail::SetScrollBarPosition(*s_, position);
      break;
    default:
      break;
  }
}

// A copy takes the original's range and position; a scroll bar's copy
// reports its new position as every move of it.
void Ranged::TakeStateOf(const Control& original) {
  const ControlState& o = StateOf(original);
  SetRange(o.minimum, o.maximum);
  if (o.kind == Kind::ScrollBar) {
    detail::SetScrollBarPosition(*s_, o.position);
  } else {
    SetPosition(o.position);
  }
}

}  // namespace gui
