// Trackbars, progress bars and scroll bars: a position within a range,
// kept for the window until it is made. The user's moves of a trackbar
// are reported; a scroll bar reports every change of its position, also
// the program's (the program relies on hearing of its own moves too).
#include "platform/gui/kinds/ranged.hpp"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {
namespace {

// Holds a minimum, a maximum and a position for three kinds of window, and carries changes between
// these fields, the window and the program. The public Ranged methods look up this object with
// KindIn and pass it the control's state. SetRange stores the limits and then calls RangeChanged;
// SetPosition clamps and then calls MoveTo; both hooks differ by kind. Before there is a window
// the fields alone hold the values, and Made sends them to it. Trackbar and scroll bar take the
// user's moves in Scroll, which compares with or starts from position_, so the field must follow
// program moves too.
class RangedKind : public KindBehaviour {
 public:
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  virtual int Position(const ControlState&) const { return position_; }

  void SetRange(ControlState& s, int minimum, int maximum) {
    minimum_ = minimum;
    // Keeps maximum_ from falling below minimum_, which std::clamp requires: SetRange(50, 10)
    // gives the range 50 to 50.
    maximum_ = std::max(minimum, maximum);
    RangeChanged(s);
  }

  void SetPosition(ControlState& s, int position) {
    // Dropped when there is neither a window nor a pending declaration. Otherwise the nearest end
    // is taken: 130 in a range of 0 to 100 becomes 100.
    if (s.hwnd || s.pending) MoveTo(s, std::clamp(position, minimum_, maximum_));
  }

  // A copy takes the original's range and position (a scroll bar's copy
  // reports its new position as every move of it).
  void TakeFrom(ControlState& s, const KindBehaviour& original) override {
    // The cast is unchecked, so the original must be a RangedKind as well.
    const auto& o = static_cast<const RangedKind&>(original);
    // The range goes first because SetPosition clamps to it: position 300 of 0 to 500 would become
    // 100 under the default range.
    SetRange(s, o.minimum_, o.maximum_);
    SetPosition(s, o.position_);
  }

 protected:
  // The window takes the new range; the position stays within it.
  virtual void RangeChanged(ControlState& s) = 0;
  // `position` is within the range.
  virtual void MoveTo(ControlState& s, int position) = 0;

  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
};

class TrackbarKind final : public RangedKind {
 public:
  bool Prepare(ControlState&, const ControlSpec& decl, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = TRACKBAR_CLASSW;
    // Equal sides give a horizontal bar, as the height must exceed the width.
    recipe.style |= WS_TABSTOP | (decl.height > decl.width ? TBS_VERT : TBS_HORZ);
    return true;
  }

  bool Made(ControlState& s, const ControlSpec&, std::string*) override {
    // The first message asks for no redraw and the second does, so the bar is drawn once for both
    // limits.
    SendMessageW(s.hwnd, TBM_SETRANGEMIN, FALSE, minimum_);
    SendMessageW(s.hwnd, TBM_SETRANGEMAX, TRUE, maximum_);
    // Sent after the range, as a trackbar limits a position to the range it has at that moment. A
    // new one stands at 0 already.
    if (position_ != 0) SendMessageW(s.hwnd, TBM_SETPOS, TRUE, position_);
    return true;
  }

  int Position(const ControlState& s) const override {
    return s.hwnd ? static_cast<int>(SendMessageW(s.hwnd, TBM_GETPOS, 0, 0)) : position_;
  }

  void Scroll(ControlState& s, WPARAM) override {
    // Read from the window, since wparam carries a position for the thumb codes alone.
    const int position = static_cast<int>(SendMessageW(s.hwnd, TBM_GETPOS, 0, 0));
    // One move can bring several notifications, such as the end of tracking after the last step;
    // those that find the position unchanged raise nothing.
    if (position == position_) return;
    position_ = position;
    s.Raise(EventKind::PositionChanged);
  }

 private:
  void RangeChanged(ControlState& s) override {
    if (!s.hwnd) {
      position_ = std::clamp(position_, minimum_, maximum_);
      return;
    }
    SendMessageW(s.hwnd, TBM_SETRANGEMIN, FALSE, minimum_);
    SendMessageW(s.hwnd, TBM_SETRANGEMAX, TRUE, maximum_);
    // The trackbar pulls its position into the new range itself, so the result is read back. No
    // event is raised for it.
    position_ = static_cast<int>(SendMessageW(s.hwnd, TBM_GETPOS, 0, 0));
  }

  void MoveTo(ControlState& s, int position) override {
    if (s.hwnd) SendMessageW(s.hwnd, TBM_SETPOS, TRUE, position);
    // Keeps the comparison in Scroll based on the program's last move.
    position_ = position;
  }
};

class ProgressBarKind final : public RangedKind {
 public:
  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = PROGRESS_CLASSW;
    return true;
  }

  bool Made(ControlState& s, const ControlSpec&, std::string*) override {
    SendMessageW(s.hwnd, PBM_SETRANGE32, minimum_, maximum_);
    // After the range, so that a position above the control's default maximum is not cut off.
    if (position_ != 0) SendMessageW(s.hwnd, PBM_SETPOS, position_, 0);
    return true;
  }

  int Position(const ControlState& s) const override {
    return s.hwnd ? static_cast<int>(SendMessageW(s.hwnd, PBM_GETPOS, 0, 0)) : position_;
  }

 private:
  void RangeChanged(ControlState& s) override {
    if (s.hwnd) SendMessageW(s.hwnd, PBM_SETRANGE32, minimum_, maximum_);
    position_ = std::clamp(position_, minimum_, maximum_);
  }

  void MoveTo(ControlState& s, int position) override {
    if (s.hwnd) SendMessageW(s.hwnd, PBM_SETPOS, position, 0);
    position_ = position;
  }
};

// Scroll bar steps: a line is one row of controls, a page five of them.
constexpr int kScrollLine = 20;
constexpr int kScrollPage = 100;

// Position is not overridden, so position_ is the answer even with a window. Scroll, RangeChanged
// and SetPosition all end in MoveTo, the one place that raises PositionChanged.
class ScrollBarKind final : public RangedKind {
 public:
  bool Prepare(ControlState&, const ControlSpec& decl, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = L"SCROLLBAR";
    recipe.style |= decl.height > decl.width ? SBS_VERT : SBS_HORZ;
    return true;
  }

  bool Made(ControlState& s, const ControlSpec&, std::string*) override {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // With SIF_DISABLENOSCROLL a bar that has nothing to scroll is disabled instead of hidden.
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
    info.nMin = minimum_;
    info.nMax = maximum_;
    // A page size above 1 would put the last positions out of reach; with 0 the thumb can get to
    // nMax.
    info.nPage = 0;
    info.nPos = position_;
    SetScrollInfo(s.hwnd, SB_CTL, &info, TRUE);
    return true;
  }

  void Scroll(ControlState& s, WPARAM wparam) override {
    // Steps may leave the range here, as MoveTo clamps: 90 plus a page of 100 is 190, which ends
    // as 100 in a range of 0 to 100.
    int position = position_;
    switch (LOWORD(wparam)) {
      case SB_LINEUP: position -= kScrollLine; break;
      case SB_LINEDOWN: position += kScrollLine; break;
      case SB_PAGEUP: position -= kScrollPage; break;
      case SB_PAGEDOWN: position += kScrollPage; break;
      case SB_TOP: position = minimum_; break;
      case SB_BOTTOM: position = maximum_; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        // The track position has 32 bits, while the one in wparam has 16 and would be cut above
        // 65535.
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(s.hwnd, SB_CTL, &info);
        position = info.nTrackPos;
        break;
      }
      default:
        // SB_ENDSCROLL, among others, moves nothing.
        return;
    }
    MoveTo(s, position);
  }

 private:
  // Narrowing 0 to 100 down to 0 to 50 with the position at 80 moves it to 50 and raises one
  // event.
  void RangeChanged(ControlState& s) override {
    if (s.hwnd) {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_RANGE | SIF_DISABLENOSCROLL;
      info.nMin = minimum_;
      info.nMax = maximum_;
      SetScrollInfo(s.hwnd, SB_CTL, &info, TRUE);
    }
    MoveTo(s, position_);  // a position beyond the new end moves, and says so
  }

  // Kept within the range; a change is reported.
  void MoveTo(ControlState& s, int position) override {
    position = std::clamp(position, minimum_, maximum_);
    const bool changed = position != position_;
    position_ = position;
    // Written even when nothing changed, because a scroll bar does not keep a dragged thumb in
    // place by itself.
    if (s.hwnd) {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_POS;
      info.nPos = position;
      SetScrollInfo(s.hwnd, SB_CTL, &info, TRUE);
    }
    // Raised last, when field and window agree. A handler that sets the same position again causes
    // no further event.
    if (changed) s.Raise(EventKind::PositionChanged);
  }
};

}  // namespace
}  // namespace detail

using detail::KindIn;
using detail::RangedKind;

Trackbar::Trackbar(detail::ControlKey key) : Ranged(key) { s_->behaviour = std::make_unique<detail::TrackbarKind>(); }
ProgressBar::ProgressBar(detail::ControlKey key) : Ranged(key) {
  s_->behaviour = std::make_unique<detail::ProgressBarKind>();
}
ScrollBar::ScrollBar(detail::ControlKey key) : Ranged(key) {
  s_->behaviour = std::make_unique<detail::ScrollBarKind>();
}

int Ranged::Minimum() const {
  const auto* kind = KindIn<RangedKind>(*s_);
  // 0 is the answer when the state holds no RangedKind.
  return kind ? kind->minimum() : 0;
}

int Ranged::Maximum() const {
  const auto* kind = KindIn<RangedKind>(*s_);
  return kind ? kind->maximum() : 0;
}

void Ranged::SetRange(int minimum, int maximum) {
  if (auto* kind = KindIn<RangedKind>(*s_)) kind->SetRange(*s_, minimum, maximum);
}

int Ranged::Position() const {
  const auto* kind = KindIn<RangedKind>(*s_);
  // Virtual: the trackbar and the progress bar ask their window once it is there.
  return kind ? kind->Position(*s_) : 0;
}

void Ranged::SetPosition(int position) {
  if (auto* kind = KindIn<RangedKind>(*s_)) kind->SetPosition(*s_, position);
}

}  // namespace gui
