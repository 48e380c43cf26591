#pragma once
// Repaints in full: a skinned control (and its visible direct children) whose
// content changed behind the skin's back, or the list views of a form.

#include <windows.h>

namespace skin::core {

void RefreshSkinnedControl(HWND control, bool with_children = true);
void RepaintListViews(HWND form);

}  // namespace skin::core
