#pragma once
// Hit testing of the frameless skinned form: the caption-button strip and its
// buttons, the status-bar items, the sizing edges with their cursors, the start
// of the system's move and size loops, and the docked children laid out on
// resize. Points are client coordinates (lparam: signed low and high words).

#include <windows.h>

namespace skin::core {

// The rules themselves are portable (skin/core/frame_hit.hpp); these apply
// them to the record at a 1-based index (none: no hit, nothing done).
bool PointInCaptionStrip(int window_index, LPARAM lparam);
int HitTestCaptionButton(int window_index, int x, int y);  // 1-based, 0 none
// The sizing cursor of the edge under the point, only where a press would
// size the window; elsewhere the cursor is left alone.
void SetSizingCursor(int window_index, LPARAM lparam, const RECT& client);
// Answers a left press: the system's size loop from a sizing edge, its move
// loop from the caption or (when the window is dragged from its client) the
// bare form, nothing on a control, a caption button or the status bar. The
// loops start from the position of the message being handled, so call it
// while handling the press. May run the modal loop before it returns; the
// record may be gone afterwards.
void BeginFrameDragOrSize(int window_index, LPARAM lparam, const RECT& client);
int HitTestStatusBarItem(int window_index, int x, int y);  // 1-based, 0 none
int FindMaximizeButton(int window_index);                   // 1-based, 0 none
void LayOutDockedChildren(int window_index);

}  // namespace skin::core
