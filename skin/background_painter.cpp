#include "skin/background_painter.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "skin/window_records.hpp"

namespace skin::core {

namespace {

std::vector<win32::BitmapDc>& MemoryDcs() {
  static std::vector<win32::BitmapDc> table;
  return table;
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The client area inside the window rectangle, in the skinned window's
// window coordinates.
RECT ClientRectInSkinWindow(HWND control) {
  RECT outer = GetWindowRectInSkinWindow(control);
  POINT origin{0, 0};
  ClientToScreen(control, &origin);
  RECT window = WindowRect(control);
  RECT client{};
  GetClientRect(control, &client);
  const int left = outer.left + origin.x - window.left, top = outer.top + origin.y - window.top;
  return {left, top, left + client.right, top + client.bottom};
}

}  // namespace

HBITMAP CreateDibSection32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

HDC CreateRegisteredMemoryDc(int width, int height) {
  return RegisterBitmapInMemoryDc(win32::Bitmap(CreateDibSection32(std::max(width, 1), std::max(height, 1))));
}

HDC RegisterBitmapInMemoryDc(win32::Bitmap bitmap) {
  win32::BitmapDc held(std::move(bitmap));
  if (!held) return nullptr;
  MemoryDcs().push_back(std::move(held));
  return MemoryDcs().back();
}

bool ReleaseMemoryDc(HDC dc) {
  auto& table = MemoryDcs();
  auto found = std::find_if(table.begin(), table.end(), [dc](const win32::BitmapDc& e) { return e.get() == dc; });
  if (!dc || found == table.end()) return false;
  table.erase(found);  // the DC and its bitmap are deleted with the entry
  return true;
}

int RegisteredMemoryDcCount() { return static_cast<int>(MemoryDcs().size()); }

int FindSkinnedAncestorIndex(HWND window) {
  if (int index = FindSkinWindowIndex(window); index > 0) return index;
  HWND root_owner = GetAncestor(window, GA_ROOTOWNER);
  for (HWND w = GetParent(window); w; w = GetParent(w)) {
    if (int index = FindSkinWindowIndex(w); index > 0) return index;
    if (w == root_owner) break;
  }
  return 0;
}

RECT GetClientRectInSkinWindow(HWND control) { return ClientRectInSkinWindow(control); }

RECT GetWindowRectInSkinWindow(HWND control) {
  const SkinWindowRecord* record = SkinRecordAt(FindSkinnedAncestorIndex(control));
  if (!record) return {};
  RECT outer = WindowRect(record->window), r = WindowRect(control);
  OffsetRect(&r, -outer.left, -outer.top);
  return r;
}

HDC PaintParentBackground(HWND control, const RECT& rect) {
  const SkinWindowRecord* record = SkinRecordAt(FindSkinnedAncestorIndex(control));
  if (!record) return nullptr;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC dc = CreateRegisteredMemoryDc(width, height);
  if (!dc) return nullptr;
  const RECT offset = record->window == control ? RECT{} : GetWindowRectInSkinWindow(control);
  if (record->frame_buffer_dc) {
    BitBlt(dc, 0, 0, width, height, record->frame_buffer_dc, offset.left + rect.left, offset.top + rect.top, SRCCOPY);
  }
  return dc;
}

void ExcludeVisibleChildrenFromClip(HWND control, HDC dc) {
  for (HWND child = FindWindowExW(control, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(control, child, nullptr, nullptr)) {
    if (!IsWindowVisible(child) || (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) continue;
    RECT r = GetWindowRectInSkinWindow(child);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

namespace {

// The picture into the composition at `target` (skinned-window coordinates).
void StoreInComposition(HWND control, HDC picture, const RECT& target) {
  const SkinWindowRecord* record = SkinRecordAt(FindSkinnedAncestorIndex(control));
  if (!record || !record->composite_dc) return;
  HDC composition = record->composite_dc;
  ExcludeVisibleChildrenFromClip(control, composition);
  BitBlt(composition, target.left, target.top, target.right - target.left, target.bottom - target.top, picture, 0, 0,
         SRCCOPY);
  SelectClipRgn(composition, nullptr);
}

}  // namespace

void BlitBackgroundToControl(HWND control, HDC picture, bool use_window_rect) {
  StoreInComposition(control, picture,
                     use_window_rect ? GetWindowRectInSkinWindow(control) : ClientRectInSkinWindow(control));
}

void BlitClientPartToComposite(HWND control, HDC picture, const RECT& part) {
  RECT target = part;
  const RECT client = ClientRectInSkinWindow(control);
  OffsetRect(&target, client.left, client.top);
  StoreInComposition(control, picture, target);
}

}  // namespace skin::core
