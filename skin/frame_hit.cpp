#include "skin/frame_hit.hpp"

namespace skin::core {

bool PointInCaptionStrip(int, LPARAM) { return false; }
int HitTestCaptionButton(int, int, int) { return 0; }
void SetSizingCursor(int, LPARAM, const RECT&) {}
void BeginFrameDragOrSize(int, LPARAM, const RECT&) {}
int HitTestStatusBarItem(int, int, int) { return 0; }
int FindMaximizeButton(int) { return 0; }
void LayOutDockedChildren(int) {}

}  // namespace skin::core
