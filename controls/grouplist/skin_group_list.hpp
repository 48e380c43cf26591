#pragma once
// The grouped list on its window: the portable core (group_list.hpp) bound
// to an existing child window, painted into a back buffer of its own over
// the skin's background, driven by the window's pointer messages, with an
// embedded scroll bar and a tooltip for badges.

#include <windows.h>

#include "controls/base/control_base.hpp"
#include "controls/grouplist/group_list.hpp"

namespace controls {

class SkinGroupList : public ControlBase {
 public:
  SkinGroupList() : ControlBase(kGroupListProperties) {}
  ~SkinGroupList() override;

  // Binds the list to `window` with its options; the registry index, 0 when
  // the list has a window already or `window` is none.
  int Create(HWND window, const grouplist::CreateOptions& options = {});

  // The groups, items, columns, elements, options and handlers. Changes
  // made through it are drawn by the core's own repaint requests.
  grouplist::GroupList& List() { return list_; }
  const grouplist::GroupList& List() const { return list_; }

  // Lays out and renders the whole list afresh at the next paint.
  void Redraw() override;

 private:
  grouplist::GroupList list_;
};

}  // namespace controls
