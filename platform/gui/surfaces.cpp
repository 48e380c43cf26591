// The windows of this layer's own classes that hold controls: canvases
// (which keep their drawing in a backing picture), picture boxes (which keep
// their composed picture the same way) and tab pages. Each paints from its
// Surface and lends it to its children as their background.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gui/internal.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/win32/gdi.hpp"

namespace gui::detail {

// ---- Backing ----------------------------------------------------------------

Backing::~Backing() { Release(); }

void Backing::Release() {
  if (dc_) {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  old_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

bool Backing::Ensure(int width, int height, COLORREF fill, bool keep) {
  width = std::clamp(width, 1, kMaxBackingSide);
  height = std::clamp(height, 1, kMaxBackingSide);
  if (keep && dc_ && width <= width_ && height <= height_) return true;
  if (keep && dc_) {
    width = std::max(width, width_);
    height = std::max(height, height_);
  }
  std::uint32_t* bits = nullptr;
  win32::Bitmap picture = win32::MakeDibSection(width, height, &bits);
  HDC dc = picture ? CreateCompatibleDC(nullptr) : nullptr;
  if (!dc) return false;
  // From here the backing owns the two (Release lets go of them).
  HBITMAP bitmap = picture.release();
  HGDIOBJ old = SelectObject(dc, bitmap);
  win32::FillSolid(dc, RECT{0, 0, width, height}, fill);
  if (keep && dc_) BitBlt(dc, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
  Release();
  dc_ = dc;
  bitmap_ = bitmap;
  old_ = old;
  bits_ = bits;
  width_ = width;
  height_ = height;
  return true;
}

void Backing::Fill(COLORREF colour) {
  if (dc_) win32::FillSolid(dc_, RECT{0, 0, width_, height_}, colour);
}

// ---- Surface ----------------------------------------------------------------

Surface::~Surface() = default;

namespace {
gui::ChildBackgroundSource& BackgroundSource() {
  static ChildBackgroundSource source;
  return source;
}
}  // namespace


HBRUSH Surface::ChildBrush(HDC dc, HWND child) {
  // A form's own surface holds no picture, nor does a page: what lies
  // behind their children is the background source's (a skinned form's
  // composed picture, the panel a tab control is drawn as).
  if ((role == Role::Form || role == Role::Page) && backing.empty() && BackgroundSource()) {
    if (HBRUSH brush = BackgroundSource()(dc, child)) return brush;
  }
  if (!child_brush) child_brush.reset(backing.empty() ? CreateSolidBrush(back) : CreatePatternBrush(backing.bitmap()));
  if (!backing.empty()) {
    POINT origin{0, 0};
    MapWindowPoints(child, hwnd, &origin, 1);
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
  }
  return child_brush;
}

void Surface::Changed(const RECT* area) {
  child_brush.reset();
  if (hwnd) RedrawWindow(hwnd, area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Surface::Paint(HDC dc, const RECT& area) {
  RECT client{};
  GetClientRect(hwnd, &client);
  int right = std::min<int>(area.right, client.right);
  int bottom = std::min<int>(area.bottom, client.bottom);
  // A page is the body of its tab control: where someone else draws the
  // tab control (the skin, as a panel with its picture), the page shows
  // that drawing instead of covering it with the back colour.
  if (role == Role::Page && BackgroundSource()) {
    if (HBRUSH brush = BackgroundSource()(dc, hwnd)) {
      const RECT shown{area.left, area.top, right, bottom};
      SetBrushOrgEx(dc, 0, 0, nullptr);
      FillRect(dc, &shown, brush);
      return;
    }
  }
  if (!backing.empty()) {
    int w = std::min(right, backing.width()) - area.left;
    int h = std::min(bottom, backing.height()) - area.top;
    if (w > 0 && h > 0) BitBlt(dc, area.left, area.top, w, h, backing.dc(), area.left, area.top, SRCCOPY);
  }
  // What the backing does not cover shows the back colour.
  int covered_w = backing.empty() ? 0 : backing.width();
  int covered_h = backing.empty() ? 0 : backing.height();
  win32::FillSolid(dc, RECT{std::max<int>(area.left, covered_w), area.top, right, bottom}, back);
  win32::FillSolid(dc, RECT{area.left, std::max<int>(area.top, covered_h), std::min(right, covered_w), bottom}, back);
}

Surface* SurfaceOf(HWND hwnd) {
  if (!hwnd) return nullptr;
  wchar_t name[64];
  if (!GetClassNameW(hwnd, name, 64)) return nullptr;
  if (std::wcscmp(name, kFormClass) == 0) {
    FormState* form = FormState::Of(hwnd);
    return form ? &form->surface : nullptr;
  }
  if (std::wcscmp(name, kCanvasClass) == 0 || std::wcscmp(name, kPictureClass) == 0 ||
      std::wcscmp(name, kPageClass) == 0) {
    return reinterpret_cast<Surface*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  return nullptr;
}

COLORREF InitialSurfaceBack() { return GetSysColor(COLOR_BTNFACE); }

SurfaceKind::~SurfaceKind() = default;

void SurfaceKind::PrepareSurface(ControlState& s, Surface::Role role, const wchar_t* window_class,
                                 WindowRecipe& recipe) {
  recipe.window_class = window_class;
  recipe.style |= WS_CLIPCHILDREN;
  surface_ = std::make_unique<Surface>();
  surface_->role = role;
  surface_->control = s.self;
  surface_->back = InitialSurfaceBack();
  recipe.create_param = surface_.get();
}

void SurfaceKind::WindowGone(ControlState&) {
  if (surface_) surface_->hwnd = nullptr;
}

// ---- the window procedure of canvases, picture boxes and pages --------------

LRESULT CALLBACK SurfaceWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* surface = static_cast<Surface*>(create->lpCreateParams);
    surface->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(surface));
    return DefWindowProcW(hwnd, msg, wparam, lparam);
  }
  auto* surface = reinterpret_cast<Surface*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!surface) return DefWindowProcW(hwnd, msg, wparam, lparam);

  LRESULT result = 0;
  if (HandleChildMessage(*surface, msg, wparam, lparam, result)) return result;

  // A page belongs to its tab control; canvases and picture boxes are
  // controls of their own.
  Control* control = surface->role == Surface::Role::Page ? nullptr : surface->control;
  if (control && HandleInput(*control, msg, wparam, lparam, result)) return result;
  if (control) {
    ControlState& s = StateOf(*control);
    if (s.behaviour->Message(s, msg, wparam, lparam, result)) return result;
  }

  switch (msg) {
    case WM_SHOWWINDOW:
      if (wparam && surface->control) StateOf(*surface->control).form->RealizeShownIn(hwnd, true);
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      if (surface->control) StateOf(*surface->control).form->RealizeShownIn(hwnd, false);
      // The surface is one picture already: painted straight on.
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      surface->Paint(dc, ps.rcPaint);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(hwnd, &client);
      surface->Paint(reinterpret_cast<HDC>(wparam), client);
      return 0;
    }
    case WM_NCDESTROY:
      if (control) StateOf(*control).Forget();
      surface->hwnd = nullptr;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace gui::detail

namespace gui {

void SetChildBackgroundSource(ChildBackgroundSource source) { detail::BackgroundSource() = std::move(source); }

}  // namespace gui
