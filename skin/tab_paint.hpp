#pragma once
// Skinned tab controls: the control is drawn by the skin, never by itself,
// into the memory DC of the container painter: a rounded page frame, one
// shaded tab per item (later tabs over earlier ones), the texts, and the
// page frame opened under the selected tab so the tab flows into its page.
// The look follows the side that holds the tabs; a coloured container that
// sits directly on its window tints the tabs. UI thread only.

#include <windows.h>

#include "skin/core/tab_layout.hpp"

namespace skin::core {

// The whole control into `dc` (client coordinates); nothing for a control
// that is not a registered container.
void PaintTabControl(HWND tab, HDC dc);
void PaintTabItem(HWND tab, HDC dc, int item, bool selected, TabSide side);
// Whether the window is one of the containers of that skinned window.
bool IsRegisteredContainer(int window_index, HWND window);

}  // namespace skin::core
