#pragma once
// The trackbar, the progress bar and the scroll bar (vertical when higher
// than wide): a position within a range.

#include <windows.h>

#include "platform/gui/control.hpp"

namespace gui {

class Ranged : public Control {
 public:
  using Control::Control;
  static bool IsOfKind(Kind kind) {
    return kind == Kind::Trackbar || kind == Kind::ProgressBar || kind == Kind::ScrollBar;
  }
  int Minimum() const;
  int Maximum() const;
  void SetRange(int minimum, int maximum);
  int Position() const;
  void SetPosition(int position);  // kept within the range
};

class Trackbar : public Ranged {
 public:
  explicit Trackbar(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::Trackbar; }
};

class ProgressBar : public Ranged {
 public:
  explicit ProgressBar(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::ProgressBar; }
};

// Reports every change of its position, also one written by SetPosition.
class ScrollBar : public Ranged {
 public:
  explicit ScrollBar(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::ScrollBar; }
};

}  // namespace gui
