#pragma once
// The tab control: one page per entry of its `items`; a container.

#include <windows.h>

#include "platform/gui/control.hpp"

namespace gui {

class TabControl : public Control {
 public:
  explicit TabControl(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::TabControl; }
  int PageCount() const;
  int CurrentPage() const;
  void SetCurrentPage(int page);
};

}  // namespace gui
