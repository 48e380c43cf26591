#pragma once
// The edit box: one line, or `option::Multiline`.

#include <windows.h>

#include <string_view>

#include "platform/gui/control.hpp"

namespace gui {

class EditBox : public Control {
 public:
  explicit EditBox(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::EditBox; }
  // The most characters the user can type (0: as many as the box holds).
  void SetTextLimit(int characters);
  // Appends at the end, moves the caret there and scrolls to it.
  void AppendText(std::string_view text);
};

}  // namespace gui
