#pragma once
// Skinned popup menus: while one of the skin's menus is open its menu window
// is subclassed to draw a skinned frame; its items are sized and drawn from
// WM_MEASUREITEM and WM_DRAWITEM (also where no menu-start event arrives), and
// the hook goes when the menu ends.

#include <windows.h>

namespace skin::core {

void InstallMenuPopupHook();
void MeasureSkinMenuItem(HWND window, MEASUREITEMSTRUCT& item);

}  // namespace skin::core
