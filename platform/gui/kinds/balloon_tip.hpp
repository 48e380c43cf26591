#pragma once
// The balloon tip: no window of its own; balloon help texts for other
// controls of the form.

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/gui/control.hpp"

namespace gui {

class BalloonTip : public Control {
 public:
  explicit BalloonTip(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::BalloonTip; }
  // The help text shown over `target`; empty removes it. "\r\n" breaks lines.
  void SetTip(const Control& target, std::string_view text);
  std::string TipText(const Control& target) const;
};

}  // namespace gui
