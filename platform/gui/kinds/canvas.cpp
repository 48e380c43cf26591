// The canvas: a container that keeps what is drawn on it. Text, lines and
// pictures go into its backing picture, which grows to hold what is drawn
// beyond it and never shrinks, so that a canvas made smaller and larger
// again shows its drawing as it was; ClearDrawing starts afresh.
#include "platform/gui/kinds/canvas.hpp"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "platform/gui/internal.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

namespace detail {

namespace {

class Canvas final : public KindBehaviour {
 public:
  void Prepare(ControlState& s, const ControlSpec&, WindowRecipe& recipe) const override {
    PrepareSurface(s, Surface::Role::Canvas, kCanvasClass, recipe);
  }

  bool Made(ControlState& s, const ControlSpec& decl, std::string*) const override {
    s.surface->backing.Ensure(decl.width, decl.height, s.surface->back, true);
    return true;
  }

  // A copy starts with an empty drawing in the same colours.
  void CopyInto(const ControlState& original, ControlState& copy) const override {
    copy.text_colour = original.text_colour;
    copy.surface->back = original.surface->back;
    copy.surface->backing.Fill(copy.surface->back);
    copy.surface->Changed(nullptr);
  }

  bool Message(ControlState& s, UINT msg, WPARAM, LPARAM lparam, LRESULT&) const override {
    if (msg == WM_SIZE) {
      s.surface->backing.Ensure(LOWORD(lparam), HIWORD(lparam), s.surface->back, true);
      s.surface->Changed(nullptr);
    }
    return false;
  }
};

// The canvas' backing, grown to reach (right, bottom); nullptr for a canvas
// in no form or whose picture cannot grow.
Backing* CanvasBacking(ControlState& s, int right, int bottom) {
  if (!InForm(s) || !s.Window() || !s.surface) return nullptr;
  Backing& b = s.surface->backing;
  if (!b.Ensure(std::max(b.width(), right), std::max(b.height(), bottom), s.surface->back, true)) return nullptr;
  return &b;
}

// A picture frame as a 32-bit DIB with its alpha, for AlphaBlend.
win32::Bitmap FrameBitmap(const Picture& picture, const PictureFrame& frame) {
  std::uint32_t* bits = nullptr;
  win32::Bitmap bitmap = win32::MakeDibSection(picture.width, picture.height, &bits);
  if (bitmap) std::copy(frame.pixels.begin(), frame.pixels.end(), bits);
  return bitmap;
}

}  // namespace

const KindBehaviour& CanvasBehaviour() {
  static const Canvas behaviour;
  return behaviour;
}

}  // namespace detail

COLORREF Canvas::TextColour() const { return detail::InForm(*s_) ? s_->text_colour : 0; }

void Canvas::SetTextColour(COLORREF colour) {
  if (detail::InForm(*s_)) s_->text_colour = colour;
}

void Canvas::DrawText(int x, int y, std::string_view text) {
  if (!detail::InForm(*s_) || !s_->Window() || !s_->surface) return;
  const std::wstring wide = win32::Wide(text);
  RECT box{x, y, x, y};
  {
    // Measured first: the backing grows to hold the whole text.
    win32::MemoryDc measure;
    const win32::Selected font(measure, detail::FontHandle(s_->font));
    ::DrawTextW(measure, wide.c_str(), static_cast<int>(wide.size()), &box, DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP);
  }
  detail::Backing* b = detail::CanvasBacking(*s_, box.right, box.bottom);
  if (!b) return;
  {
    const win32::SavedDc saved(b->dc());
    SelectObject(b->dc(), detail::FontHandle(s_->font));
    SetBkMode(b->dc(), TRANSPARENT);
    SetTextColor(b->dc(), s_->text_colour);
    ::DrawTextW(b->dc(), wide.c_str(), static_cast<int>(wide.size()), &box, DT_NOPREFIX | DT_NOCLIP);
  }
  GdiFlush();
  s_->surface->Changed(&box);
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2) {
  detail::Backing* b = detail::CanvasBacking(*s_, std::max(x1, x2) + 1, std::max(y1, y2) + 1);
  if (!b) return;
  {
    const win32::Pen pen(CreatePen(PS_SOLID, 1, s_->text_colour));
    const win32::Selected selected(b->dc(), pen);
    MoveToEx(b->dc(), x1, y1, nullptr);
    LineTo(b->dc(), x2, y2);
  }
  GdiFlush();
  RECT area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
  s_->surface->Changed(&area);
}

bool Canvas::DrawPicture(std::string_view bytes, int x, int y, int width, int height) {
  if (!detail::InForm(*s_) || !s_->Window()) return false;
  std::optional<Picture> picture = DecodePicture(bytes);
  if (!picture) return false;
  if (width <= 0) width = picture->width;
  if (height <= 0) height = picture->height;
  detail::Backing* b = detail::CanvasBacking(*s_, x + width, y + height);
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
  s_->surface->Changed(&area);
  return ok != FALSE;
}

void Canvas::ClearDrawing() {
  if (!detail::InForm(*s_) || !s_->Window() || !s_->surface) return;
  s_->surface->backing.Fill(s_->surface->back);
  s_->surface->Changed(nullptr);
}

}  // namespace gui
