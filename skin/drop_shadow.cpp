/*
 * Builds a blurred shadow in memory and shows it on a layered window kept round a skinned form.
 * GiveDropShadow creates that window, puts the look in its window properties and the settings in
 * the form's record, then sizes it. WM_SIZE leads to UpdateShadowWindow, which reads both stores
 * and draws through DrawDropShadow and, for a picture, DrawShadowPicture. MoveShadowWindow follows
 * the form, and its size changes take the same route. Form and shadow name each other, through a
 * record field and a property, and ForgetShadowWindow undoes both links on WM_DESTROY.
 */
#include "skin/drop_shadow.hpp"

#include <memory>

#include "controls/base/custom_window.hpp"
#include "graphics/gfx.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/close_effects.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/fade_engine.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

using namespace graphics;

// A missing property and a stored 0 both read as 0, because GetPropW gives null for either.
int NumberProperty(HWND window, const wchar_t* name) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(window, name)));
}
// The number itself is stored in place of a handle, so removing the property frees nothing.
void SetNumberProperty(HWND window, const wchar_t* name, INT_PTR value) {
  SetPropW(window, name, reinterpret_cast<HANDLE>(value));
}

// The quality the blur scales with.
void SetBlurQuality(GfxGraphics& g) {
  g.SetSmoothingMode(4);       // anti-alias
  g.SetCompositingQuality(3);  // gamma corrected
  g.SetInterpolationMode(7);   // high-quality bicubic
  g.SetPixelOffsetMode(3);     // none
}

// A w x h picture drawn by `draw` on a graphics of its own.
template <class Draw>
bool Picture(GfxBitmap& bitmap, int w, int h, Draw draw) {
  // The bitmap belongs to the caller, while the graphics on it ends with this call, so the next
  // step reads a picture that nothing is still drawing on.
  if (!bitmap.Create(w, h)) return false;
  GfxGraphics g;
  if (!g.FromImage(bitmap)) return false;
  draw(g);
  return true;
}

bool AddOutline(GfxGraphicsPath& path, const ShadowOutline& o) {
  if (!path.Create()) return false;
  return o.rounded ? AddRoundRectPathF(path, o.rect.x, o.rect.y, o.rect.width, o.rect.height, 1)
                   : path.AddRectangle(o.rect.x, o.rect.y, o.rect.width, o.rect.height);
}

float F(int v) { return static_cast<float>(v); }

void DrawShadowPicture(GfxGraphics& g, HWND owner, const ShadowSettings& settings, const RECT& client, int depth) {
  GfxImage picture;
  // Bytes that do not load as an image leave the shadow without its picture; nothing else is
  // affected.
  if (!picture.LoadFromBytes(settings.picture)) return;
  const int iw = static_cast<int>(picture.GetWidth()), ih = static_cast<int>(picture.GetHeight());
  if (settings.clip_picture) {
    RECT form{};
    GetClientRect(owner, &form);
    g.SetClipRect(0.0f, 0.0f, F(client.right), F(client.bottom), 0);
    // The second rectangle lies inside the first, so xor cuts it out as a hole. It starts 3 pixels
    // inside the form's edge: with depth 10 and a 200 x 100 client area the hole runs from (13,
    // 13) to (207, 107), and the picture may still cover a 3 pixel rim of the form.
    g.SetClipRect(F(depth + 3), F(depth + 3), F(form.right - 6), F(form.bottom - 6), 3);  // xor
  }
  // The place is worked out from the shadow window's size, not the form's. No place means the
  // picture mode is one that is not drawn.
  const auto place = PlaceShadowPicture(settings.picture_mode, settings.picture_x, settings.picture_y, client.right,
                                        client.bottom, depth);
  if (place) g.DrawImageRect(picture, F(place->x), F(place->y), F(iw), F(ih));
  g.ResetClip();
}

class ShadowWindow : public controls::CustomWindow {
 public:
  ShadowWindow(HWND window, const CREATESTRUCTW&) : CustomWindow(window) {}

 private:
  void Paint(HDC dc, const RECT& area) override { FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE)); }
  // ShadowWindowProc: the shadow is painted anew at every size and leaves
  // its form's record when it goes.
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_SIZE) UpdateShadowWindow(window_);
    if (message == WM_DESTROY) ForgetShadowWindow(window_);
    if (message == WM_LBUTTONDOWN) {
      HWND owner = static_cast<HWND>(GetPropW(window_, win32::property::kShadowOwner));
      // The owner gets a press on its caption, so the system's move loop drags the form and not
      // the shadow window that was clicked.
      if (const SkinWindowRecord* record = SkinRecordOf(owner); record && record->drag_anywhere) {
        SendMessageW(owner, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      }
    }
    return Default(message, wparam, lparam);
  }
};

using ShadowClass = controls::WindowClass<ShadowWindow>;

}  // namespace

// A form that already has a live shadow gets the same window back, and the new settings and look
// are not applied to it. The IsWindow test lets a handle that has gone stale be replaced.
HWND GiveDropShadow(HWND window, const ShadowSettings& settings, const ShadowLook& look) {
  SkinWindowRecord* record = SkinRecordOf(window);
  if (!record) return nullptr;
  if (record->shadow_window && IsWindow(record->shadow_window)) return record->shadow_window;
  HWND shadow = CreateShadowWindow(window);
  if (!shadow) return nullptr;
  // The properties and the record's settings must be in place before MoveWindow below: the size
  // change makes UpdateShadowWindow read them, and it would otherwise draw with depth and alpha 0.
  SetNumberProperty(shadow, win32::property::kShadowPosition, look.position);
  SetNumberProperty(shadow, win32::property::kShadowDepth, settings.depth);
  SetNumberProperty(shadow, win32::property::kShadowColour, static_cast<INT_PTR>(look.color));
  SetNumberProperty(shadow, win32::property::kShadowAlpha, look.alpha);
  SetLayeredStyle(shadow, false);
  // The record holds its own copy, so the caller's settings need not outlive the call.
  record->shadow = std::make_shared<ShadowSettings>(settings);
  record->shadow_window = shadow;
  RECT r{};
  GetWindowRect(window, &r);
  const Rect place = ShadowWindowRect({r.left, r.top, r.right - r.left, r.bottom - r.top}, settings.depth);
  // The first size paints it (ShadowWindowProc).
  MoveWindow(shadow, place.x, place.y, place.width, place.height, FALSE);
  // SW_SHOWNA shows the shadow without activating it, so the form keeps the focus. The shadow of a
  // hidden form stays hidden.
  if (IsWindowVisible(window)) ShowWindow(shadow, SW_SHOWNA);
  return shadow;
}

// A given place is used instead of asking the window, so the shadow can be set round a rectangle
// the window does not have at that moment.
void MoveShadowWindow(HWND window, bool repaint, std::optional<ShadowPlace> place) {
  const SkinWindowRecord* record = SkinRecordOf(window);
  if (!record) return;
  HWND shadow = record->shadow_window;
  // The shadow's own visible bit is tested. A hidden shadow is not moved along, so once shown
  // again it needs another call to catch up with the form.
  if (!shadow || !IsWindow(shadow) || !(GetWindowLongPtrW(shadow, GWL_STYLE) & WS_VISIBLE)) return;
  // The depth used for placing comes from the record, while the one used for drawing comes from
  // the shadow's property. GiveDropShadow sets both from one value; code that changes one must
  // change the other, or the shadow no longer fits its margin.
  const int depth = record->shadow ? record->shadow->depth : 0;
  Rect around;
  if (place) {
    around = {place->x, place->y, place->width, place->height};
  } else {
    RECT r{};
    GetWindowRect(window, &r);
    around = {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  const Rect s = ShadowWindowRect(around, depth);
  MoveWindow(shadow, s.x, s.y, s.width, s.height, FALSE);
  // A move that changes the size has already repainted through WM_SIZE. The flag matters when the
  // size stays the same but the look has to be drawn again.
  if (repaint) UpdateShadowWindow(shadow);
}

// Redraws everything into a memory DC of the client size and hands that to the layered window.
// Without an owner's record the shadow is still drawn from the properties, with default settings
// and no picture.
void UpdateShadowWindow(HWND shadow) {
  HWND owner = static_cast<HWND>(GetPropW(shadow, win32::property::kShadowOwner));
  const SkinWindowRecord* record = SkinRecordOf(owner);
  const bool square = record && !record->framed;
  RECT client{};
  GetClientRect(shadow, &client);
  // An empty window, as CreateShadowWindow makes it, has nothing to draw.
  if (client.right < 1 || client.bottom < 1) return;
  HDC memory = CreateMemoryDc(client.right, client.bottom, {}, false);
  if (!memory) return;
  {
    // The inner block ends the GDI+ graphics before the DC is passed on, so its drawing is
    // finished when the layered window takes the pixels.
    GfxGraphics g;
    if (g.FromHdc(memory)) {
      const int position = NumberProperty(shadow, win32::property::kShadowPosition),
                depth = NumberProperty(shadow, win32::property::kShadowDepth);
      const auto color = static_cast<ColorRef>(NumberProperty(shadow, win32::property::kShadowColour));
      const int alpha = NumberProperty(shadow, win32::property::kShadowAlpha);
      const Rect area{0, 0, client.right, client.bottom};
      const ShadowSettings none;
      const ShadowSettings& settings = record && record->shadow ? *record->shadow : none;
      if (!record || !settings.no_shadow) DrawDropShadow(g, position, depth, color, alpha, area, square);
      // The picture comes after the shadow and so lies on top of it.
      if (record && !settings.picture.empty()) DrawShadowPicture(g, owner, settings, client, depth);
    }
  }
  UpdateLayeredWindowFromDc(shadow, memory, 255);
  ReleaseMemoryDc(memory);
}

// The blur comes from scaling: a thick outline is drawn at full size, shrunk, strengthened, then
// enlarged again with smooth interpolation. The steps are chained with &&, so the first bitmap
// that fails ends the work and nothing reaches `g`.
void DrawDropShadow(GfxGraphics& g, int position, int depth, ColorRef color, int alpha, const Rect& area, bool square) {
  const int w = area.width, h = area.height;
  const auto small = PlanShadowBlur(depth, w, h);
  if (!small) return;
  GfxBitmap stroke, shrunk, accumulated, blurred;
  const bool drawn = Picture(stroke, w, h,
                             [&](GfxGraphics& s) {
                               GfxPen pen;
                               GfxGraphicsPath outline;
                               // The low byte alone counts: 255 stays 255, while 256 becomes 0 and
                               // 300 becomes 44.
                               const auto a = static_cast<std::uint8_t>(alpha & 0xFF);
                               // The pen is 10 pixels wide and centred on the outline, 5 to each
                               // side. If the pen or the path cannot be made nothing is stroked,
                               // but the step still counts as done.
                               if (pen.Create(ColorRefToArgb(color, a), 10.0f) &&
                                   AddOutline(outline, PlanShadowOutline(position, depth, w, h, square)))
                                 s.DrawPath(pen, outline);
                             }) &&
                     Picture(shrunk, small->width, small->height,
                             [&](GfxGraphics& s) {
                               SetBlurQuality(s);
                               s.DrawImageRect(stroke, 0, 0, F(small->width), F(small->height));
                             }) &&
                     Picture(accumulated, small->width, small->height,
                             [&](GfxGraphics& s) {
                               // Drawing the same picture over itself raises its opacity, since
                               // shrinking thins the stroke out: a pixel covered to 25% ends at 1
                               // - 0.75^4, about 68%.
                               for (int i = 0; i < 4; ++i)
                                 s.DrawImageRect(shrunk, 0, 0, F(small->width), F(small->height));
                             }) &&
                     Picture(blurred, w, h, [&](GfxGraphics& s) {
                       SetBlurQuality(s);
                       s.DrawImageRect(accumulated, 0, 0, F(w), F(h));
                     });
  if (!drawn) return;
  // Each pass draws the same blurred picture at the same place, and the clip chooses which part
  // shows. Mode 0 replaces the clip of the pass before.
  for (const ShadowClip& clip : PlanShadowClips(position, depth, area, square)) {
    g.SetClipRect(F(clip.rect.x), F(clip.rect.y), F(clip.rect.width), F(clip.rect.height), 0);
    if (clip.cut_out) {
      const Rect& c = *clip.cut_out;
      GfxGraphicsPath window_area;
      if (!clip.cut_out_rounded) {
        // Xor removes the cut-out as long as it lies within the clip rectangle; a part reaching
        // outside would be added to the clip instead.
        g.SetClipRect(F(c.x), F(c.y), F(c.width), F(c.height), 3);  // xor
      } else if (window_area.Create() && AddRoundRectPathF(window_area, F(c.x), F(c.y), F(c.width), F(c.height), 10)) {
        g.SetClipPath(window_area, 3);
      }
    }
    g.DrawImageRect(blurred, F(area.x), F(area.y), F(w), F(h));
  }
  g.ResetClip();
}

// The owner has to be looked up first, because its property is among those removed below.
void ForgetShadowWindow(HWND shadow) {
  SkinWindowRecord* record = SkinRecordOf(static_cast<HWND>(GetPropW(shadow, win32::property::kShadowOwner)));
  // The record is cleared just when it still names this window, so the end of an old shadow cannot
  // drop a newer one.
  if (record && record->shadow_window == shadow) record->shadow_window = nullptr;
  for (const wchar_t* name :
       {win32::property::kShadowOwner, win32::property::kShadowPosition, win32::property::kShadowDepth,
        win32::property::kShadowColour, win32::property::kShadowAlpha})
    RemovePropW(shadow, name);
}

bool RegisterShadowWindowClass() {
  return ShadowClass::Register({.name = kShadowWindowClass, .style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS});
}

// The class must be registered first. The window starts hidden with no size, and as a popup it is
// owned by `owner`, not its child. The owner property is set after creation, so messages handled
// during creation do not find it yet.
HWND CreateShadowWindow(HWND owner) {
  HWND shadow = ShadowClass::Create(WS_EX_TOOLWINDOW, L"", WS_POPUP, 0, 0, 0, 0, owner);
  if (shadow) SetPropW(shadow, win32::property::kShadowOwner, owner);
  return shadow;
}

}  // namespace skin::core
