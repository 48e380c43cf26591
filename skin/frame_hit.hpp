#pragma once
// Hit testing of the frameless skinned form: the caption-button strip and its
// buttons, the status-bar items, the sizing edges with their cursors, the start
// of the system's move and size loops, and the docked children laid out on
// resize. Points are client coordinates (lparam: signed low and high words).

#include <windows.h>

namespace skin::core {

bool PointInCaptionStrip(int window_index, LPARAM lparam);
int HitTestCaptionButton(int window_index, int x, int y);  // 1-based, 0 none
void SetSizingCursor(int window_index, LPARAM lparam, const RECT& client);
// May run the system's modal move or size loop before it returns.
void BeginFrameDragOrSize(int window_index, LPARAM lparam, const RECT& client);
int HitTestStatusBarItem(int window_index, int x, int y);  // 1-based, 0 none
int FindMaximizeButton(int window_index);                   // 1-based, 0 none
void LayOutDockedChildren(int window_index);

}  // namespace skin::core
