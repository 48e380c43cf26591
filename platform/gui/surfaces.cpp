// The windows of this layer's own classes that hold controls: canvases
// (which keep their drawing in a backing picture), picture boxes (which keep
// their composed picture the same way) and tab pages. Each paints from its
// Surface and lends it to its children as their background.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/gui/internal.hpp"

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
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) {
    DeleteObject(bitmap);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  if (keep && dc_) BitBlt(dc, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
  Release();
  dc_ = dc;
  bitmap_ = bitmap;
  old_ = old;
  bits_ = static_cast<std::uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

void Backing::Fill(COLORREF colour) {
  if (!dc_) return;
  RECT all{0, 0, width_, height_};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
}

// ---- Surface ----------------------------------------------------------------

Surface::~Surface() {
  if (child_brush) DeleteObject(child_brush);
}

HBRUSH Surface::ChildBrush(HDC dc, HWND child) {
  if (!child_brush) {
    child_brush = backing.empty() ? CreateSolidBrush(back) : CreatePatternBrush(backing.bitmap());
  }
  if (!backing.empty()) {
    POINT origin{0, 0};
    MapWindowPoints(child, hwnd, &origin, 1);
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
  }
  return child_brush;
}

void Surface::Changed(const RECT* area) {
  if (child_brush) {
    DeleteObject(child_brush);
    child_brush = nullptr;
  }
  if (hwnd) RedrawWindow(hwnd, area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Surface::Paint(HDC dc, const RECT& area) {
  RECT client{};
  GetClientRect(hwnd, &client);
  int right = std::min<int>(area.right, client.right);
  int bottom = std::min<int>(area.bottom, client.bottom);
  if (!backing.empty()) {
    int w = std::min(right, backing.width()) - area.left;
    int h = std::min(bottom, backing.height()) - area.top;
    if (w > 0 && h > 0) BitBlt(dc, area.left, area.top, w, h, backing.dc(), area.left, area.top, SRCCOPY);
  }
  // What the backing does not cover shows the back colour.
  HBRUSH brush = CreateSolidBrush(back);
  int covered_w = backing.empty() ? 0 : backing.width();
  int covered_h = backing.empty() ? 0 : backing.height();
  RECT beyond_right{std::max<int>(area.left, covered_w), area.top, right, bottom};
  RECT beyond_bottom{area.left, std::max<int>(area.top, covered_h), std::min(right, covered_w), bottom};
  if (beyond_right.left < beyond_right.right && beyond_right.top < beyond_right.bottom) FillRect(dc, &beyond_right, brush);
  if (beyond_bottom.left < beyond_bottom.right && beyond_bottom.top < beyond_bottom.bottom) FillRect(dc, &beyond_bottom, brush);
  DeleteObject(brush);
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

// ---- picture box ------------------------------------------------------------

// The picture box's surface holds its back colour with the current frame
// over it, unscaled at the top left: painting and the children's background
// come from there.
void ControlState::ComposePicture() {
  if (!surface || !hwnd) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  Backing& b = surface->backing;
  if (!b.Ensure(client.right, client.bottom, surface->back, false)) return;
  if (picture && frame < static_cast<int>(picture->frames.size())) {
    const std::vector<std::uint32_t>& pixels = picture->frames[frame].pixels;
    int w = std::min(picture->width, b.width());
    int h = std::min(picture->height, b.height());
    std::uint32_t back = surface->back;
    std::uint32_t br = GetRValue(back), bg = GetGValue(back), bb = GetBValue(back);
    for (int y = 0; y < h; ++y) {
      const std::uint32_t* from = pixels.data() + static_cast<std::size_t>(y) * picture->width;
      std::uint32_t* to = b.bits() + static_cast<std::size_t>(y) * b.width();
      for (int x = 0; x < w; ++x) {
        std::uint32_t p = from[x];
        std::uint32_t a = p >> 24;
        std::uint32_t keep = 255 - a;  // premultiplied "over" the opaque back colour
        std::uint32_t r = ((p >> 16) & 0xFF) + (br * keep + 127) / 255;
        std::uint32_t g = ((p >> 8) & 0xFF) + (bg * keep + 127) / 255;
        std::uint32_t bl = (p & 0xFF) + (bb * keep + 127) / 255;
        to[x] = (std::min<std::uint32_t>(r, 255) << 16) | (std::min<std::uint32_t>(g, 255) << 8) |
                std::min<std::uint32_t>(bl, 255);
      }
    }
    GdiFlush();
  }
  surface->Changed(nullptr);
}

namespace {

void AdvanceAnimation(ControlState& s) {
  if (!s.picture || s.picture->frames.size() < 2 || !s.animating) {
    KillTimer(s.hwnd, kAnimationTimer);
    return;
  }
  s.frame = (s.frame + 1) % static_cast<int>(s.picture->frames.size());
  s.ComposePicture();
  SetTimer(s.hwnd, kAnimationTimer, static_cast<UINT>(s.picture->frames[s.frame].delay_ms), nullptr);
}

}  // namespace

// ---- tab pages --------------------------------------------------------------

void ControlState::LayoutPages() {
  if (!hwnd || pages.empty()) return;
  RECT area{};
  GetClientRect(hwnd, &area);
  if (!(options & option::NoTabs)) SendMessageW(hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (auto& page : pages) {
    MoveWindow(page->hwnd, area.left, area.top, std::max<int>(0, area.right - area.left),
               std::max<int>(0, area.bottom - area.top), TRUE);
  }
}

void ControlState::ShowPage(int index) {
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  current_page = index;
  if (hwnd && !(options & option::NoTabs)) SendMessageW(hwnd, TCM_SETCURSEL, index, 0);
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    ShowWindow(pages[i]->hwnd, i == index ? SW_SHOWNA : SW_HIDE);
  }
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

  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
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
    case WM_SIZE:
      if (control && surface->role == Surface::Role::PictureBox) {
        StateOf(*control).ComposePicture();
      } else if (control && surface->role == Surface::Role::Canvas) {
        // A canvas only grows its drawing: shrinking and growing again
        // shows what was drawn before.
        surface->backing.Ensure(LOWORD(lparam), HIWORD(lparam), surface->back, true);
        surface->Changed(nullptr);
      }
      break;
    case WM_TIMER:
      if (control && wparam == kAnimationTimer) {
        AdvanceAnimation(StateOf(*control));
        return 0;
      }
      break;
    case WM_NCDESTROY:
      if (control) {
        KillTimer(hwnd, kAnimationTimer);
        RemovePropW(hwnd, kControlProperty);
        StateOf(*control).Forget();
      }
      surface->hwnd = nullptr;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace gui::detail
