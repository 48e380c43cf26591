#pragma once
// Repaints in full: a skinned control (and its visible direct children) whose
// content changed behind the skin's back, or the list views of a form. The
// control's kept picture is marked out of date in its family's record
// (containers, common controls, list-type controls, custom-drawn controls),
// then the control is invalidated; a control in no family is only
// invalidated. UI thread only.

#include <windows.h>

namespace skin::core {

void RefreshSkinnedControl(HWND control, bool with_children = true);
// The visible list views ("SysListView32") among the form's list controls.
void RepaintListViews(HWND form);

}  // namespace skin::core
