/*
 * Turns painting messages into calls of a control's paint routine, and gives that routine a way to
 * draw without flicker. AnswerPaintMessages deals with the frame and position messages and passes
 * the rest to AnswerOwnPaint. PaintOverBackground then builds the whole picture in memory before
 * any of it reaches the screen.
 */
#include "skin/self_painted.hpp"

#include "platform/win32/gdi.hpp"
#include "skin/background_painter.hpp"
#include "skin/container_record.hpp"
#include "skin/core/options.hpp"

namespace skin::core {

void PaintOverBackground(HWND control, const ControlDrawing& draw) {
  RECT outer{};
  GetWindowRect(control, &outer);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  HDC memory = PaintParentBackground(control, {0, 0, w, h});
  if (!memory) return;
  {
    // The inner scope destroys the graphics object before the copies below read the memory DC.
    graphics::GfxGraphics g;
    if (g.FromHdc(memory)) draw(g, w, h);
  }
  BlitBackgroundToControl(control, memory, true);
  BitBlt(win32::WindowDc::Whole(control), 0, 0, w, h, memory, 0, 0, SRCCOPY);
  ReleaseMemoryDc(memory);
}

std::optional<LRESULT> AnswerOwnPaint(const win32::WindowMessage& m, void (*paint)(HWND)) {
  switch (m.msg) {
    case WM_MOVE:
      paint(m.hwnd);
      return std::nullopt;
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint mark the area as painted; without them Windows would keep sending
      // WM_PAINT. The paint routine finds its own DC.
      BeginPaint(m.hwnd, &ps);
      paint(m.hwnd);
      EndPaint(m.hwnd, &ps);
      return 0;
    }
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> AnswerPaintMessages(const win32::WindowMessage& m, void (*paint)(HWND), bool paint_on_frame) {
  switch (m.msg) {
    case WM_WINDOWPOSCHANGING:
      MarkContainerBackgroundStale(m.hwnd);
      return std::nullopt;
    case WM_NCPAINT:
      if (paint_on_frame) paint(m.hwnd);
      return 1;
    default:
      return AnswerOwnPaint(m, paint);
  }
}

void ForEachChildToAttach(HWND parent, const wchar_t* class_name, const std::function<void(HWND, unsigned)>& each) {
  if (!SkinModuleOptions().auto_attach_controls) return;
  // The search resumes behind `child`, so `each` must leave that window alive under this parent.
  for (HWND child = FindWindowExW(parent, nullptr, class_name, nullptr); child;
       child = FindWindowExW(parent, child, class_name, nullptr)) {
    each(child, static_cast<unsigned>(GetWindowLongPtrW(child, GWL_STYLE)));
  }
}

}  // namespace skin::core
