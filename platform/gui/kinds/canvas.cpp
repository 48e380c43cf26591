// The canvas: a container that keeps what is drawn on it. Text, lines and
// pictures go into its backing picture, which grows to hold what is drawn
// beyond it and never shrinks, so that a canvas made smaller and larger
// again shows its drawing as it was; ClearDrawing starts afresh.
#include "platform/gui/kinds/canvas.hpp"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/gui/internal.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

namespace detail {

namespace {

class CanvasKind final : public SurfaceKind {
 public:
  bool Prepare(ControlState& s, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    PrepareSurface(s, Surface::Role::Canvas, kCanvasClass, recipe);
    return true;
  }

  bool Made(ControlState&, const ControlSpec& decl, std::string*) override {
    surface_->backing.Ensure(decl.width, decl.height, surface_->back, true);
    return true;
  }

  // A copy starts with an empty drawing in the same colours.
  void TakeFrom(ControlState&, const KindBehaviour& original) override {
    const auto& o = static_cast<const CanvasKind&>(original);
    text_colour = o.text_colour;
    if (!surface_ || !o.surface_) return;
    surface_->back = o.surface_->back;
    surface_->backing.Fill(surface_->back);
    surface_->Changed(nullptr);
  }

  bool Message(ControlState&, UINT msg, WPARAM, LPARAM lparam, LRESULT&) override {
    if (msg == WM_SIZE) {
      surface_->backing.Ensure(LOWORD(lparam), HIWORD(lparam), surface_->back, true);
      surface_->Changed(nullptr);
    }
    return false;
  }

  // A canvas takes its new colour as a fresh, empty drawing.
  void BackChanged(ControlState&) override {
    surface_->backing.Fill(surface_->back);
    surface_->Changed(nullptr);
  }

  // The backing, grown to reach (right, bottom); nullptr when it cannot grow.
  Backing* BackingTo(int right, int bottom) {
    if (!surface_) return nullptr;
    Backing& b = surface_->backing;
    if (!b.Ensure(std::max(b.width(), right), std::max(b.height(), bottom), surface_->back, true)) return nullptr;
    return &b;
  }

  COLORREF text_colour = 0;  // of text and lines
};

// The canvas with its window made; nullptr for a canvas in no form or
// without its surface.
CanvasKind* Drawable(ControlState& s) {
  auto* kind = KindIn<CanvasKind>(s);
  return kind && s.Window() && kind->surface() ? kind : nullptr;
}

// A picture frame as a 32-bit DIB with its alpha, for AlphaBlend.
win32::Bitmap FrameBitmap(const Picture& picture, const PictureFrame& frame) {
  std::uint32_t* bits = nullptr;
  win32::Bitmap bitmap = win32::MakeDibSection(picture.width, picture.height, &bits);
  if (bitmap) std::copy(frame.pixels.begin(), frame.pixels.end(), bits);
  return bitmap;
}

}  // namespace

}  // namespace detail

Canvas::Canvas(detail::ControlKey key) : SurfaceControl(key) { s_->behaviour = std::make_unique<detail::CanvasKind>(); }

COLORREF Canvas::TextColour() const {
  const auto* kind = detail::KindIn<detail::CanvasKind>(*s_);
  return kind ? kind->text_colour : 0;
}

void Canvas::SetTextColour(COLORREF colour) {
  if (auto* kind = detail::KindIn<detail::CanvasKind>(*s_)) kind->text_colour = colour;
}

void Canvas::DrawText(int x, int y, std::string_view text) {
  detail::CanvasKind* kind = detail::Drawable(*s_);
  if (!kind) return;
  const std::wstring wide = win32::Wide(text);
  RECT box{x, y, x, y};
  {
    // Measured first: the backing grows to hold the whole text.
    win32::MemoryDc measure;
    const win32::Selected font(measure, detail::FontHandle(s_->font));
    ::DrawTextW(measure, wide.c_str(), static_cast<int>(wide.size()), &box, DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP);
  }
  detail::Backing* b = kind->BackingTo(box.right, box.bottom);
  if (!b) return;
  {
    const win32::SavedDc saved(b->dc());
    SelectObject(b->dc(), detail::FontHandle(s_->font));
    SetBkMode(b->dc(), TRANSPARENT);
    SetTextColor(b->dc(), kind->text_colour);
    ::DrawTextW(b->dc(), wide.c_str(), static_cast<int>(wide.size()), &box, DT_NOPREFIX | DT_NOCLIP);
  }
  GdiFlush();
  kind->surface()->Changed(&box);
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2) {
  detail::CanvasKind* kind = detail::Drawable(*s_);
  detail::Backing* b = kind ? kind->BackingTo(std::max(x1, x2) + 1, std::max(y1, y2) + 1) : nullptr;
  if (!b) return;
  {
    const win32::Pen pen(CreatePen(PS_SOLID, 1, kind->text_colour));
    const win32::Selected selected(b->dc(), pen);
    MoveToEx(b->dc(), x1, y1, nullptr);
    LineTo(b->dc(), x2, y2);
  }
  GdiFlush();
  RECT area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
  kind->surface()->Changed(&area);
}

bool Canvas::DrawPicture(std::string_view bytes, int x, int y, int width, int height) {
  detail::CanvasKind* kind = detail::Drawable(*s_);
  if (!kind) return false;
  std::optional<Picture> picture = DecodePicture(bytes);
  if (!picture) return false;
  if (width <= 0) width = picture->width;
  if (height <= 0) height = picture->height;
  detail::Backing* b = kind->BackingTo(x + width, y + height);
  if (!b) return false;
  const win32::Bitmap frame(detail::FrameBitmap(*picture, picture->frames[0]));
  if (!frame) return false;
  BOOL ok = FALSE;
  {
    const win32::MemoryDc source;
    const win32::Selected selected(source, frame);
    SetStretchBltMode(b->dc(), HALFTONE);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ok = GdiAlphaBlend(b->dc(), x, y, width, height, source, 0, 0, picture->width, picture->height, blend);
  }
  GdiFlush();
  RECT area{x, y, x + width, y + height};
  kind->surface()->Changed(&area);
  return ok != FALSE;
}

void Canvas::ClearDrawing() {
  if (detail::CanvasKind* kind = detail::Drawable(*s_)) kind->BackChanged(*s_);
}

}  // namespace gui
