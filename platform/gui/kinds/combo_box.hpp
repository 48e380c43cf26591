#pragma once
// The combo box: a drop-down list of items, with `option::Editable` an edit
// field the user can type into besides.

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/gui/control.hpp"

namespace gui {

class ComboBox : public Control {
 public:
  explicit ComboBox(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::ComboBox; }
  int AddItem(std::string_view text);  // the new item's index, -1 on failure
  void ClearItems();
  int ItemCount() const;
  std::string ItemText(int index) const;
  int CurrentItem() const;  // -1: none
  void SetCurrentItem(int index);
  // An editable box: the most characters the user can type (0: as many as
  // the box holds).
  void SetTextLimit(int characters);
};

}  // namespace gui
