#pragma once
// WM_PAINT drawn off screen first, so a repaint never flickers: the window's
// painter draws the invalid area into a memory bitmap (in window
// coordinates), which is then copied onto the window in one go. When no
// bitmap can be made the painter draws straight onto the window.
//
//   case WM_PAINT:
//     win32::PaintBuffered(window_, [this](HDC dc, const RECT& area) { PaintTo(dc, area); });
//     return 0;
//
// The windows of the program's own classes get this from
// controls::CustomWindow (controls/base/custom_window.hpp) without asking.

#include <windows.h>

#include "platform/win32/gdi.hpp"

namespace win32 {

template <typename Painter>
void PaintBuffered(HWND window, Painter paint) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  const RECT area = ps.rcPaint;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width > 0 && height > 0) {
    MemoryDc memory(dc);
    Bitmap bitmap(memory ? CreateCompatibleBitmap(dc, width, height) : nullptr);
    if (bitmap) {
      Selected picture(memory, bitmap);
      SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
      paint(memory.get(), area);
      BitBlt(dc, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
    } else {
      paint(dc, area);
    }
  }
  EndPaint(window, &ps);
}

}  // namespace win32
