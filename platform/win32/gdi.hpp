#pragma once
// The program's one way to hold GDI objects and device contexts.
//
// Every GDI handle the program makes is owned by one of these wrappers, so
// that it is let go of exactly once, on every path out of the scope:
//
//   win32::Brush brush(CreateSolidBrush(colour));          // DeleteObject at the end of the scope
//   win32::MemoryDc memory(dc);                            // DeleteDC at the end of the scope
//   win32::Bitmap bitmap(CreateCompatibleBitmap(dc, w, h));
//   {
//     win32::Selected picture(memory, bitmap);             // selected now ...
//     win32::Selected font(memory, some_font);
//     ...draw...
//   }                                                      // ... and the old objects back, in reverse order
//   win32::SavedDc saved(dc);                              // SaveDC now, RestoreDC at the end of the scope
//
// Order. A DC must not own a selected object when the object is deleted,
// and must not be deleted while it still has the program's objects
// selected. C++ destroys locals in reverse order of their making, so:
// declare the owned object (Brush, Font, Bitmap...) and the MemoryDc first,
// the Selected after them. A Selected put back in the wrong order restores
// the wrong "old" object: keep each Selected to a scope, never move one.
//
// Lifetime. Owned objects (GdiObject, MemoryDc, WindowDc, BitmapDc) are
// move-only; release() hands the handle over without deleting it, reset()
// deletes the one held now. Stock objects (GetStockObject) and objects owned elsewhere
// are only ever selected, never put into an owning wrapper.
//
// Everything here is for the thread that made the handles (GDI objects may
// cross threads, DCs of windows may not).

#include <windows.h>

#include <cstdint>
#include <utility>

namespace win32 {

// An owned GDI object: pen, brush, font, bitmap or region.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() { reset(); }
  GdiObject(GdiObject&& other) noexcept : handle_(other.release()) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle get() const { return handle_; }
  operator Handle() const { return handle_; }  // NOLINT: handed to GDI calls as the handle itself
  explicit operator bool() const { return handle_ != nullptr; }
  Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) {
    if (handle_ && handle_ != handle) DeleteObject(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

using Pen = GdiObject<HPEN>;
using Brush = GdiObject<HBRUSH>;
using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;

// An object selected into a DC for the scope; the DC's previous object of
// that type comes back at its end. A null object selects nothing.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~Selected() {
    if (old_) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A memory DC compatible with `like` (nullptr: the screen).
class MemoryDc {
 public:
  explicit MemoryDc(HDC like = nullptr) : dc_(CreateCompatibleDC(like)) {}
  ~MemoryDc() { reset(); }
  MemoryDc(MemoryDc&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
  MemoryDc& operator=(MemoryDc&& other) noexcept {
    if (this != &other) {
      reset();
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }  // NOLINT: handed to GDI calls as the handle itself
  explicit operator bool() const { return dc_ != nullptr; }
  void reset() {
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
  }

 private:
  HDC dc_ = nullptr;
};

// The DC of a window (nullptr: the screen), released at the end of the
// scope. WindowDc(window) is the client area's DC (GetDC); Whole(window) the
// whole window's, frame included (GetWindowDC). Move-only: a WindowDc may be
// kept past a scope (a fade that draws over several ticks) and is released
// once, by its last holder; release() hands the DC over to a caller that
// releases it itself, or lets go of the DC of a window that is gone.
class WindowDc {
 public:
  WindowDc() = default;
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  static WindowDc Whole(HWND window) { return WindowDc(window, GetWindowDC(window)); }
  ~WindowDc() { reset(); }
  WindowDc(WindowDc&& other) noexcept : window_(other.window_), dc_(other.release()) {}
  WindowDc& operator=(WindowDc&& other) noexcept {
    if (this != &other) {
      reset();
      window_ = other.window_;
      dc_ = other.release();
    }
    return *this;
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }  // NOLINT: handed to GDI calls as the handle itself
  HDC release() { return std::exchange(dc_, nullptr); }
  void reset() {
    if (dc_) ReleaseDC(window_, dc_);
    dc_ = nullptr;
  }

 private:
  WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}

  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// A memory DC (compatible with the screen) with an owned bitmap selected into
// it, held as one object, for a table that keeps such DCs past a scope.
// Move-only. Ownership: the BitmapDc owns the bitmap from its constructor on,
// also when no DC can be made (it is then deleted and the BitmapDc is
// empty). At the end the DC's first bitmap goes back in and what comes out
// is deleted with the DC: the own bitmap, or a bitmap a drawer selected in
// its place and left there (the BitmapDc takes that one over too).
class BitmapDc {
 public:
  BitmapDc() = default;
  explicit BitmapDc(Bitmap bitmap) {
    if (!bitmap) return;
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return;
    previous_ = SelectObject(dc_, bitmap);
    bitmap_ = std::move(bitmap);
  }
  ~BitmapDc() { reset(); }
  BitmapDc(BitmapDc&& other) noexcept { take(other); }
  BitmapDc& operator=(BitmapDc&& other) noexcept {
    if (this != &other) {
      reset();
      take(other);
    }
    return *this;
  }
  BitmapDc(const BitmapDc&) = delete;
  BitmapDc& operator=(const BitmapDc&) = delete;

  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }  // NOLINT: handed to GDI calls as the handle itself
  explicit operator bool() const { return dc_ != nullptr; }
  void reset() {
    if (dc_) {
      HGDIOBJ out = SelectObject(dc_, previous_);
      if (out && out != bitmap_.get()) DeleteObject(out);
      DeleteDC(dc_);
    }
    dc_ = nullptr;
    bitmap_.reset();
    previous_ = nullptr;
  }

 private:
  // Takes the other's DC and bitmap over, leaving it empty.
  void take(BitmapDc& other) {
    dc_ = std::exchange(other.dc_, nullptr);
    bitmap_ = std::move(other.bitmap_);
    previous_ = std::exchange(other.previous_, nullptr);
  }

  HDC dc_ = nullptr;
  Bitmap bitmap_;
  HGDIOBJ previous_ = nullptr;
};

// The DC's whole state (objects, colours, modes, clip, mapping) saved for
// the scope and restored at its end.
class SavedDc {
 public:
  explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDc() {
    if (saved_) RestoreDC(dc_, saved_);
  }
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// A 32-bit top-down DIB section of width × height (pixels 0x00RRGGBB, or
// premultiplied ARGB for AlphaBlend), its pixels in `bits`; empty when it
// cannot be made.
inline Bitmap MakeDibSection(int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  *bits = bitmap ? static_cast<std::uint32_t*>(pixels) : nullptr;
  if (!*bits) bitmap.reset();
  return bitmap;
}

// Fills with the DC brush: no brush is made per colour.
inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  SetDCBrushColor(dc, colour);
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace win32
