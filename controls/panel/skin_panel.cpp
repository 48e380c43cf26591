// The skinned panel: its binding and operations, the full render into the
// back buffer, the repaint of single pictures, captions and rectangles,
// and the animated pictures' ticks.
#include "controls/panel/skin_panel.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/container.hpp"
#include "skin/container_paint.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/frame_drawing.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/large_paint.hpp"
#include "skin/list_header.hpp"

namespace controls {

namespace {

using graphics::GfxBitmap;
using graphics::GfxGraphics;
using graphics::GfxGraphicsPath;
using graphics::GfxImage;
using graphics::GfxPen;
using graphics::GfxRectF;
using skin::core::ColorRefToArgb;

// GDI+ modes the panel draws with.
constexpr int kSmoothingAntiAlias = 4, kPixelOffsetHighQuality = 2, kCompositingGammaCorrected = 3;
constexpr int kClipReplace = 0, kClipIntersect = 1, kClipXor = 3, kClipExclude = 4;
constexpr int kFormatLineLimit = 0x2000, kFormatNoWrap = 0x1000, kTrimmingEllipsisCharacter = 3;

// Keeps the low byte and does not clamp: 256 becomes 0 and -1 becomes 255.
std::uint8_t Alpha(int alpha) { return static_cast<std::uint8_t>(alpha & 0xFF); }

RECT ClientRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

// Looks for a first direct child, whether visible or hidden.
bool HasChildWindow(HWND window) { return FindWindowExW(window, nullptr, nullptr, nullptr) != nullptr; }
// Reads the window's own style bit. Unlike IsWindowVisible, it stays true when an ancestor is
// hidden; a null window gives false.
bool IsVisibleStyle(HWND window) { return window && (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// The window keeps only the pointer's value, so the owner must remove or replace the property when
// the object behind it goes.
void SetHandleProperty(HWND window, const wchar_t* name, const void* value) {
  SetPropW(window, name, const_cast<void*>(value));
}

// The figure of the shape in the rectangle; nothing for separators and
// unknown shapes.
void AddShapeFigure(GfxGraphicsPath& path, PanelShape shape, const Rect& a, int corner) {
  const float x = static_cast<float>(a.x), y = static_cast<float>(a.y);
  const float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
  switch (shape) {
    case PanelShape::kRectangle:
      path.AddRectangle(x, y, w, h);
      break;
    case PanelShape::kRoundedRectangle:
      skin::core::AddRoundRectPathF(path, x, y, w, h, corner);
      break;
    case PanelShape::kEllipse:
      path.AddEllipse(x, y, w, h);
      break;
    default:
      break;
  }
}

// Draws the background picture by its placement (the clip is the caller's).
void DrawPlaced(GfxGraphics& g, GfxBitmap& picture, PictureMode mode, const Rect& inner) {
  const int pw = static_cast<int>(picture.GetWidth()), ph = static_cast<int>(picture.GetHeight());
  const PicturePlacement p = PlaceBackgroundPicture(static_cast<int>(mode), inner, pw, ph);
  if (p.tiled) {
    graphics::GfxTextureBrush texture;
    // If the texture cannot be made, the area stays as it was; a tiled placement does not fall
    // back to the stretched drawing below.
    if (texture.Create(picture)) g.FillRectangle(texture, p.where.x, p.where.y, p.where.width, p.where.height);
    return;
  }
  g.DrawImageRect(picture, p.where.x, p.where.y, p.where.width, p.where.height);
}

// The visible children that are not transparent are left out of the clip,
// so a frame is never drawn over them.
void ExcludeVisibleChildren(HWND window, GfxGraphics& g) {
  // Passing the last child found as the starting point walks the direct children one after another
  // until null ends the loop.
  for (HWND child = FindWindowExW(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(window, child, nullptr, nullptr)) {
    // A transparent child lets the panel show through, so the frame has to be drawn beneath it as
    // well.
    if (!IsWindowVisible(child) || (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) continue;
    const RECT r = skin::core::GetRectInParentClient(child);
    g.SetClipRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                  static_cast<float>(r.bottom - r.top), kClipExclude);
  }
}

int MeasuredWidth(const std::string& text, const std::string& font_name, int font_size, int font_style) {
  return skin::core::MeasureStringGdiPlus(text, font_name, static_cast<float>(font_size), font_style);
}

}  // namespace

// The drawing steps, in one place for the full render and the repaints.
struct PanelPainter {
  // Borrowed, not owned: a painter is made for one operation and must not outlive its panel. It
  // reads the client size once, so it must not be kept across a resize either.
  SkinPanel& p;
  HWND window;
  int width, height;

  explicit PanelPainter(SkinPanel& panel) : p(panel), window(panel.Window()) {
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height. Both
    // are 0 if the window cannot be asked.
    const RECT client = ClientRect(window);
    width = client.right;
    height = client.bottom;
  }

  Rect Inner() const {
    return PanelInnerArea(width, height, p.look_.shadow_sides, p.look_.corner_size, p.has_nine_grid_);
  }

  // Has to run before the frame is drawn, since the draw rectangle is kept in the panel's
  // nine-grid object and must match the present size. The smoothing and pixel offset stay on for
  // whatever the same graphics draws afterwards.
  void PrepareNineGrid(GfxGraphics& g) {
    g.SetSmoothingMode(kSmoothingAntiAlias);
    g.SetPixelOffsetMode(kPixelOffsetHighQuality);
    p.nine_grid_.SetDrawRect(0, 0, static_cast<float>(width), static_cast<float>(height));
  }

  // The shape's outline: the nine-grid frame's inner rounded rectangle, or
  // the shape's figure in the inner area.
  void AddOutline(GfxGraphicsPath& path, const Rect& a, bool inset_nine_grid) {
    if (p.has_nine_grid_) {
      // The full render uses the frame's own inset, the repaint of a rectangle uses 1. In an area
      // of 200 x 100 at 0, 0 an inset of 4 gives 195 x 95 at 3, 3, and an inset of 1 gives 198 x
      // 98 at 0, 0.
      const int c9 = p.nine_grid_.CornerRadius(), i9 = inset_nine_grid ? p.nine_grid_.Inset() : 1;
      skin::core::AddRoundRectPathI(path, static_cast<float>(a.x + i9 - 1), static_cast<float>(a.y + i9 - 1),
                                    static_cast<float>(a.width - i9 - 1), static_cast<float>(a.height - i9 - 1), c9);
      return;
    }
    AddShapeFigure(path, p.look_.shape, a, p.look_.corner_size);
  }

  // Fills the outline of the whole client area with a gradient that fades out towards the edge.
  // The clip lets only the shadow band through, so the inside of the shape is left as it was.
  void PaintShadow(GfxGraphics& g) {
    const PanelLook& look = p.look_;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float s = static_cast<float>(look.corner_size);
    g.SetCompositingQuality(kCompositingGammaCorrected);
    GfxGraphicsPath outer;
    if (!outer.Create()) return;
    const bool ellipse = look.shape == PanelShape::kEllipse;
    if (ellipse) {
      outer.AddEllipse(0.0f, 0.0f, w, h);
    } else {
      skin::core::AddRoundRectPathF(outer, 0, 0, w, h, 2 * look.corner_size);
    }
    graphics::GfxPathGradientBrush brush;
    if (!brush.CreateFromPath(outer)) return;
    brush.SetCenterPoint({w * 0.5f, h * 0.6f});
    // The full colour covers the outline scaled down by 20 pixels each way, which is a factor of
    // 0.9 for a width of 200. The rest is the fade.
    brush.SetFocusScales((w - 20) / w, (h - 20) / h);
    brush.SetCenterColor(ColorRefToArgb(look.shadow_colour, Alpha(look.shadow_alpha)));
    // One colour serves the whole boundary; with alpha 0 the shadow ends in nothing instead of a
    // visible edge.
    const std::array<graphics::ARGB, 1> surround{ColorRefToArgb(0, 0)};
    brush.SetSurroundColors(surround);
    GfxGraphicsPath ring;
    switch (look.shadow_sides) {
      case shadow_side::kTop:
        g.SetClipRect(0, 0, w, s, kClipReplace);
        break;
      case shadow_side::kBottom:
        g.SetClipRect(0, h - s, w, s, kClipReplace);
        break;
      case shadow_side::kLeft:
        g.SetClipRect(0, 0, s, h, kClipReplace);
        break;
      case shadow_side::kRight:
        g.SetClipRect(w - s, 0, s, h, kClipReplace);
        break;
      case shadow_side::kAll:
        if (!ring.Create()) return;
        if (ellipse) {
          g.SetClipPath(outer, kClipReplace);
          ring.AddEllipse(s, s, w - 2 * s, h - 2 * s);
        } else {
          g.SetClipRect(0, 0, w, h, kClipReplace);
          skin::core::AddRoundRectPathF(ring, s, s, w - 2 * s, h - 2 * s, look.corner_size + 1);
        }
        // The ring lies inside the clip just set, so the exclusive combination leaves the part
        // between the two: a band 6 pixels wide for a corner size of 6.
        g.SetClipPath(ring, kClipXor);
        break;
      // A combination of sides paints no shadow, in step with PanelInnerArea, which gives an empty
      // area for the same value.
      default:
        return;
    }
    g.FillPath(brush, outer);
    // Without this the picture, gloss and captions drawn later would be confined to the shadow
    // band.
    g.ResetClip();
  }

  // Takes its extent from the path and fills that same path, so the gloss follows whatever figure
  // the path holds. After PaintSeparator that is the separator's band.
  void PaintGloss(GfxGraphics& g, GfxGraphicsPath& path) {
    const PanelLook& look = p.look_;
    const GfxRectF b = path.GdipGetPathWorldBounds();
    const auto gloss = GlossOf(look.gloss_mode, {b.x, b.y, b.width, b.height});
    if (!gloss) return;
    graphics::GfxLinearGradientBrush brush;
    if (!brush.Create({gloss->from_x, gloss->from_y}, {gloss->to_x, gloss->to_y},
                      ColorRefToArgb(look.gloss_colour_1, Alpha(look.gloss_alpha_1)),
                      ColorRefToArgb(look.gloss_colour_2, Alpha(look.gloss_alpha_2)))) {
      return;
    }
    if (gloss->peak_in_middle) brush.SetLinearBlend(0.5f, 0.5f);
    g.FillPath(brush, path);
  }

  // Reuses the caller's path and leaves two things behind: the path holds the band, and the clip
  // stays on it. A gloss painted next therefore covers the band alone, and the caller can no
  // longer treat the graphics as plain.
  void PaintSeparator(GfxGraphics& g, GfxGraphicsPath& path, const SeparatorGeometry& s) {
    path.Reset();
    path.AddRectangle(s.band.x, s.band.y, s.band.width, s.band.height);
    g.SetClipPath(path, kClipReplace);
    GfxPen line, light;
    if (line.Create(ColorRefToArgb(p.look_.line_colour, 120), 1.0f)) {
      g.DrawLine(line, s.line.x0, s.line.y0, s.line.x1, s.line.y1);
    }
    if (light.Create(ColorRefToArgb(0xFFFFFF, static_cast<std::uint8_t>(s.light_alpha)), 1.0f)) {
      g.DrawLine(light, s.light.x0, s.light.y0, s.light.x1, s.light.y1);
    }
  }

  // `plain`: the graphics has no clip and draws as a fresh one would.
  void PaintBorder(GfxGraphics& g, const Rect& a, bool plain) {
    // The coloured line runs along the edge of the area and the white one a pixel inside it. An
    // outline one pixel wide reaches a pixel past its size, so 200 x 100 at 0, 0 gives 199 x 99 at
    // 0, 0 and 197 x 97 at 1, 1.
    const struct {
      Rect r;
      graphics::ARGB colour;
    } lines[] = {{{a.x, a.y, a.width - 1, a.height - 1}, ColorRefToArgb(p.look_.border_colour, Alpha(p.look_.border_alpha))},
                 {{a.x + 1, a.y + 1, a.width - 3, a.height - 3}, ColorRefToArgb(0xFFFFFF, 100)}};
    // The strip drawing gets the back buffer and not this graphics, so a clip or quality set on
    // the graphics would not reach it. That is why it is used only while the graphics is plain.
    if (plain && p.look_.shape == PanelShape::kRoundedRectangle) {
      // A panel as large as a page: its outlines are cut into strips.
      g.GdipFlush(0);
      for (const auto& l : lines) {
        const skin::core::FrameRect shape{static_cast<float>(l.r.x), static_cast<float>(l.r.y),
                                          static_cast<float>(l.r.width), static_cast<float>(l.r.height),
                                          p.look_.corner_size};
        skin::core::OutlineRoundRect(p.back_, width, height, shape, l.colour);
      }
      return;
    }
    for (const auto& l : lines) {
      GfxGraphicsPath path;
      GfxPen pen;
      // A path or pen that cannot be made costs its own line only; the other is still tried.
      if (!path.Create() || !pen.Create(l.colour, 1.0f)) continue;
      AddShapeFigure(path, p.look_.shape, l.r, p.look_.corner_size);
      g.DrawPath(pen, path);
    }
  }

  void DrawPictureOn(GfxGraphics& g, const PanelPicture& picture) {
    GfxBitmap bitmap;
    // The panel keeps the encoded bytes and decodes them for each drawing. Bytes that do not
    // decode draw nothing, and the remaining pictures go on.
    if (!bitmap.FromBytes(picture.bytes)) return;
    g.DrawImageRect(bitmap, static_cast<float>(picture.x), static_cast<float>(picture.y),
                    static_cast<float>(picture.width), static_cast<float>(picture.height));
  }

  void DrawCaptionOn(GfxGraphics& g, const PanelCaption& c) {
    const GfxRectF layout{static_cast<float>(c.rect.left), static_cast<float>(c.rect.top),
                          static_cast<float>(c.rect.right - c.rect.left), static_cast<float>(c.rect.bottom - c.rect.top)};
    // The outline wins when a caption asks for both effects; a caption with neither reaches the
    // plain drawing at the end.
    if (c.outline) {
      skin::core::DrawTextInRectF(g, c.text, layout, c.text_colour, c.effect_colour,
                                  {.offset = 1,
                                   .font_name = c.font_name,
                                   .font_style = c.font_style,
                                   .font_size = static_cast<float>(c.font_size),
                                   .alignment = c.horizontal_alignment,
                                   .line_alignment = c.vertical_alignment,
                                   .wrap = c.word_wrap,
                                   .ellipsis = c.ellipsis});
      return;
    }
    if (c.soft_shadow) {
      skin::core::DrawTextInRect(g, c.text, layout,
                                 {.text_color = c.text_colour,
                                  .glow_color = c.effect_colour,
                                  .blur = 4,
                                  .font_name = c.font_name,
                                  .font_style = c.font_style,
                                  .font_size = static_cast<float>(c.font_size),
                                  .horizontal_alignment = c.horizontal_alignment,
                                  .vertical_alignment = c.vertical_alignment,
                                  .wrap = c.word_wrap,
                                  .ellipsis = c.ellipsis});
      return;
    }
    graphics::GfxFont font;
    graphics::GfxStringFormat format;
    graphics::GfxSolidBrush ink;
    if (!font.Create(c.font_name, static_cast<float>(c.font_size), c.font_style) || !format.Create(kFormatLineLimit) ||
        !ink.Create(ColorRefToArgb(c.text_colour, 255))) {
      return;
    }
    if (c.ellipsis) format.SetTrimming(kTrimmingEllipsisCharacter);
    // Setting the flags replaces the whole set, so the line limit given at creation has to be
    // named again.
    if (!c.word_wrap) format.SetFormatFlags(kFormatLineLimit | kFormatNoWrap);
    format.SetAlignment(c.horizontal_alignment);
    format.SetLineAlignment(c.vertical_alignment);
    g.DrawString(c.text, font, ink, layout, &format);
  }

  // The background of one rectangle of the back buffer again: what lies
  // behind the panel, the background picture and the nine-grid frame; not
  // the shadow, separator, gloss, border, pictures or captions.
  void RepaintArea(const RECT& r, GfxGraphics* ready, bool show) {
    // Nothing has been rendered yet, and the next paint renders in full when there is no back
    // buffer.
    if (!p.back_) return;
    GfxGraphics own;
    GfxGraphics& g = ready ? *ready : own;
    if (!ready && !own.FromHdc(p.back_)) return;
    if (p.has_nine_grid_) PrepareNineGrid(g);
    const Rect inner = Inner();
    // Goes straight into the buffer's device context and covers the old pixels; the picture and
    // the frame then come on top through the graphics.
    skin::core::PaintContainerBackground(window, p.back_, r);
    GfxGraphicsPath path;
    if (path.Create()) {
      AddOutline(path, inner, false);
      g.SetClipPath(path, kClipReplace);
    }
    // Narrows the shape's clip to the rectangle. Outside it the old pixels were not covered, so
    // drawing there would blend translucent parts over themselves a second time.
    g.SetClipRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                  static_cast<float>(r.bottom - r.top), kClipIntersect);
    GfxBitmap picture;
    if (!p.look_.picture.empty() && picture.FromBytes(p.look_.picture)) DrawPlaced(g, picture, p.look_.picture_mode, inner);
    if (p.has_nine_grid_) p.nine_grid_.Draw(g, skin::core::NineGridState::kNormal);
    // GDI+ may still hold drawing back, and the BitBlt below reads the same buffer through GDI.
    g.GdipFlush(0);
    // Animation frames are wiped with pixels from the still copy, so it needs the change too;
    // otherwise the next tick would bring the old background back.
    if (p.still_) BitBlt(p.still_, r.left, r.top, r.right - r.left, r.bottom - r.top, p.back_, r.left, r.top, SRCCOPY);
    // A caller's graphics goes on to draw a picture or caption, which is not bound to the shape or
    // to this clip.
    g.ResetClip();
    if (show) p.ShowPart(r);
  }

  // One picture or caption drawn again on its own: its rectangle's
  // background first, then it, into both buffers and onto the screen.
  template <class Draw>
  void DrawAlone(const RECT& r, Draw draw) {
    if (!p.back_) return;
    {
      // Lives in a scope of its own so that it is finished with the buffer before the copies below
      // read it.
      GfxGraphics g;
      if (!g.FromHdc(p.back_)) return;
      // The bare background is not shown yet; the rectangle reaches the screen once, with its
      // picture or caption already in place.
      RepaintArea(r, &g, false);
      draw(g);
    }
    if (p.still_) BitBlt(p.still_, r.left, r.top, r.right - r.left, r.bottom - r.top, p.back_, r.left, r.top, SRCCOPY);
    p.ShowPart(r);
  }

  void Render() {
    const RECT client{0, 0, width, height};
    // Both buffers are made anew for each full render, which is how they follow a changed client
    // size.
    p.ReleaseBuffers();
    p.back_ = skin::core::PaintParentBackground(window, client);
    if (!p.back_) {
      // No skinned window behind the panel: the system's face colour.
      p.back_ = skin::core::CreateMemoryDc(width, height, {}, false);
      if (!p.back_) return;
      win32::FillSolid(p.back_, client, GetSysColor(COLOR_BTNFACE));
    }
    // Other code finds the panel's picture through this property. The buffer it named before has
    // just been released, so it must be set again on each render.
    SetHandleProperty(window, win32::property::kPanelBackground, p.back_);
    {
      GfxGraphics g;
      if (g.FromHdc(p.back_)) RenderInto(g);
    }
    // Copied before any animation frame is drawn: the still copy holds the background, pictures
    // and captions but no frame. DrawAnimationFrame depends on that to wipe the frame before.
    p.still_ = skin::core::CreateMemoryDc(width, height, {}, false);
    if (p.still_) BitBlt(p.still_, 0, 0, width, height, p.back_, 0, 0, SRCCOPY);
    for (int i = 1; i <= p.animations_.Count(); ++i) {
      const PanelAnimation& a = *p.animations_.At(i);
      // Paused animations are drawn as well, at the frame they stopped on. They are not shown one
      // by one, since the caller puts the whole buffer on the screen.
      if (!a.removed && a.current_frame >= 1) p.DrawAnimationFrame(i, false);
    }
  }

  // Draws the layers from the bottom up: shadow, background picture, separator, gloss, frame or
  // border, then the added pictures and captions. Each covers those before it, so changing the
  // order changes the look.
  void RenderInto(GfxGraphics& g) {
    const PanelLook& look = p.look_;
    if (p.has_nine_grid_) PrepareNineGrid(g);
    const Rect inner = Inner();
    // The shadow leaves its compositing quality, a picture or a separator
    // its clip.
    bool plain = true;
    if (look.shadow_sides != shadow_side::kNone && !p.has_nine_grid_) {
      PaintShadow(g);
      plain = false;
    }
    GfxGraphicsPath path;
    if (!path.Create()) return;
    AddOutline(path, inner, true);
    const bool filled_shape = look.shape == PanelShape::kRectangle || look.shape == PanelShape::kRoundedRectangle ||
                              look.shape == PanelShape::kEllipse;
    if (!look.picture.empty() && filled_shape) {
      GfxBitmap picture;
      // Set before the bytes are decoded and not undone afterwards, so what follows is cut to the
      // shape until a nine-grid frame resets the clip. For the same reason the graphics stops
      // being plain even when the picture does not decode.
      g.SetClipPath(path, kClipReplace);
      plain = false;
      if (picture.FromBytes(look.picture)) DrawPlaced(g, picture, look.picture_mode, inner);
    }
    if (const auto separator = SeparatorOf(static_cast<int>(look.shape), width, height)) {
      PaintSeparator(g, path, *separator);
      plain = false;
    }
    if (look.gloss_mode != 0) PaintGloss(g, path);
    if (p.has_nine_grid_) {
      // The frame is drawn over the whole client area, beyond the inner outline the picture was
      // clipped to. The border is its alternative; the two are not drawn together.
      g.ResetClip();
      p.nine_grid_.Draw(g, skin::core::NineGridState::kNormal);
    } else if (look.border) {
      PaintBorder(g, inner, plain);
    }
    for (const PanelPicture& picture : p.pictures_) DrawPictureOn(g, picture);
    for (const PanelCaption& caption : p.captions_) DrawCaptionOn(g, caption);
  }
};

SkinPanel::SkinPanel() : ControlBase(kPanelProperties) {}
// Detached here and not left to the base class: OnDetach works on the panel's own members, which
// are already gone when a base destructor runs.
SkinPanel::~SkinPanel() { Detach(); }

int SkinPanel::Create(HWND window, const PanelOptions& options, const skin::core::NineGridImage& image) {
  // A panel that is already bound is refused before anything in it is touched, so its present
  // content survives the failed call.
  if (Bound() || !window || !IsWindow(window)) return 0;
  // Drops whatever was added earlier, so pictures, captions and animations have to be added after
  // Create.
  pictures_.clear();
  captions_.clear();
  animations_.Clear();
  look_ = PanelLook{};
  look_.shape = options.shape.value_or(PanelShape::kRoundedRectangle);
  look_.shadow_sides = options.shadow_sides.value_or(shadow_side::kNone);
  look_.border = options.border.value_or(false);
  look_.line_colour = options.line_colour.value_or(0);
  look_.picture = options.picture;
  look_.picture_mode = options.picture_mode.value_or(PictureMode::kTopLeft);
  // The frame belongs to the rounded rectangle. With another shape a loaded image is passed over
  // and Create still succeeds.
  has_nine_grid_ = image.IsLoaded() && look_.shape == PanelShape::kRoundedRectangle;
  if (has_nine_grid_) nine_grid_ = image;
  // Messages can reach WindowProc from here on, so the look and the frame are complete by now.
  if (!AttachSubclassed(window)) return 0;
  const RECT client = ClientRect(window);
  SetClientSize(client.right, client.bottom);
  // These flags record what OnDetach has to undo, so they start false before AttachAsContainer may
  // set them.
  attached_as_container_ = registered_container_ = marked_ = false;
  AttachAsContainer();
  return RegistryIndex();
}

// The skin attaches the panel's children and takes their backgrounds from
// the panel's picture. A panel's children may be made after it: the first
// child marks the panel as one holding controls at once (so the child's
// background comes from the panel) and the first paint registers it with
// the skin. The enclosing panel is looked for at every paint, since it too
// may become one late.
void SkinPanel::MarkAsHoldingControls() {
  HWND window = Window();
  if (!marked_ && skin::core::SkinModuleOptions().auto_attach_controls) {
    marked_ = true;
    SetHandleProperty(window, win32::property::kShapeBox, reinterpret_cast<void*>(INT_PTR{1}));
  }
  if (marked_) SetHandleProperty(window, win32::property::kEnclosingShapeBox, skin::core::FindShapeBoxAncestor(window));
}

void SkinPanel::AttachAsContainer() {
  HWND window = Window();
  // Called at each full render, but attaches once, when the panel has a child and the skin
  // attaches controls by itself. Other calls only refresh the link to the enclosing panel.
  if (attached_as_container_ || !HasChildWindow(window) || !skin::core::SkinModuleOptions().auto_attach_controls) {
    if (marked_) MarkAsHoldingControls();
    return;
  }
  attached_as_container_ = true;
  const int w = skin::core::FindSkinnedAncestorIndex(window);
  // A window the skin registered before (a tab control of the form) stays the skin's.
  const bool registered_before = skin::core::FindSkinContainerIndex(w, window) > 0;
  skin::core::AttachSkinToContainer(window, {.skin_background = false});
  // True only for a record that was absent before the call and present after it, so OnDetach takes
  // away just what the panel brought in.
  registered_container_ = !registered_before && skin::core::FindSkinContainerIndex(w, window) > 0;
  // The panel paints its window itself: the container's procedure, which
  // may lie in front of the panel's, passes the paint on (a tab control's
  // record would have it paint the tabs over the panel).
  if (skin::core::SkinContainerRecord* record = skin::core::FindSkinContainer(window)) {
    // Kept so that OnDetach can hand a record the skin had made earlier back with its former
    // setting.
    skin_painted_before_ = record->skin_background;
    record->skin_background = false;
  }
  MarkAsHoldingControls();
}

// Fields not given keep their values. No repaint is asked for, so the change shows with the next
// full render, for instance after Redraw.
void SkinPanel::SetStyle(const PanelStyle& style) {
  if (style.gloss_mode) look_.gloss_mode = *style.gloss_mode;
  if (style.gloss_colour_1) look_.gloss_colour_1 = *style.gloss_colour_1;
  if (style.gloss_alpha_1) look_.gloss_alpha_1 = Alpha(*style.gloss_alpha_1);
  if (style.gloss_colour_2) look_.gloss_colour_2 = *style.gloss_colour_2;
  if (style.gloss_alpha_2) look_.gloss_alpha_2 = Alpha(*style.gloss_alpha_2);
}

// The size moves the inner area, and with it the picture and the border, so the whole panel has to
// be rendered again.
void SkinPanel::SetShadow(int sides, int size, COLORREF colour, int alpha) {
  look_.shadow_sides = sides;
  look_.corner_size = size;
  look_.shadow_colour = colour;
  look_.shadow_alpha = Alpha(alpha);
  Redraw();
}

// Like SetStyle, stores what is given and leaves the redraw to the caller.
void SkinPanel::SetBorderColour(std::optional<COLORREF> colour, std::optional<int> alpha) {
  if (colour) look_.border_colour = *colour;
  if (alpha) look_.border_alpha = Alpha(*alpha);
}

void SkinPanel::SetBackgroundPicture(std::string bytes, std::optional<PictureMode> mode) {
  look_.picture = std::move(bytes);
  // A call without a mode goes back to the top left; the mode of the former picture is not kept.
  look_.picture_mode = mode.value_or(PictureMode::kTopLeft);
  Redraw();
}

bool SkinPanel::SetNineGridImage(const skin::core::NineGridImage& image, bool redraw) {
  // The same condition as in Create. A refused image leaves the present frame untouched.
  if (!image.IsLoaded() || look_.shape != PanelShape::kRoundedRectangle) return false;
  has_nine_grid_ = true;
  nine_grid_ = image;
  if (redraw) Redraw();
  return true;
}

// Both halves are needed: the invalidation brings a paint about, and the flag makes that paint
// render anew instead of copying the old buffer. The background is not erased, since the buffer
// covers the client area.
void SkinPanel::Redraw() {
  SetRedrawFlag(true);
  if (Window()) InvalidateRect(Window(), nullptr, FALSE);
}

// ---- Pictures and captions ------------------------------------------------

int SkinPanel::AddPicture(std::string bytes, int x, int y, std::optional<int> width, std::optional<int> height,
                          bool draw_now) {
  if (bytes.empty()) return 0;
  GfxImage image;
  image.LoadFromBytes(bytes);
  PanelPicture picture{std::move(bytes), x, y, width.value_or(static_cast<int>(image.GetWidth())),
                       height.value_or(static_cast<int>(image.GetHeight()))};
  pictures_.push_back(std::move(picture));
  const int index = PictureCount();
  // Without this the picture is listed but stays unseen until the next full render or a call of
  // RedrawPicture.
  if (draw_now) RedrawPicture(index);
  return index;
}

Rect SkinPanel::PictureRect(int index) const {
  if (index < 1 || index > PictureCount()) return {};
  const PanelPicture& p = pictures_[static_cast<std::size_t>(index - 1)];
  return {p.x, p.y, p.width, p.height};
}

namespace {
// A Rect carries a size, a RECT its right and bottom edges: 40 x 30 at 10, 20 becomes 10, 20, 50,
// 50.
RECT EdgesOf(const Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
}  // namespace

bool SkinPanel::RedrawPicture(int index) {
  if (index < 1 || index > PictureCount() || !Window()) return false;
  const PanelPicture& picture = pictures_[static_cast<std::size_t>(index - 1)];
  PanelPainter painter(*this);
  painter.DrawAlone(EdgesOf(PictureRect(index)), [&](GfxGraphics& g) { painter.DrawPictureOn(g, picture); });
  return true;
}

bool SkinPanel::ModifyPicture(int index, const PanelPictureChange& change) {
  if (index < 1 || index > PictureCount() || !Window()) return false;
  // The old rectangle has to be wiped before the new place is stored. Afterwards its position
  // would be lost, and the old picture would stay wherever the new one does not cover it.
  PanelPainter(*this).RepaintArea(EdgesOf(PictureRect(index)), nullptr, true);
  PanelPicture& p = pictures_[static_cast<std::size_t>(index - 1)];
  if (change.bytes) p.bytes = *change.bytes;
  if (change.x) p.x = *change.x;
  if (change.y) p.y = *change.y;
  if (change.width) p.width = *change.width;
  if (change.height) p.height = *change.height;
  return RedrawPicture(index);
}

int SkinPanel::AddCaption(const NewPanelCaption& s) {
  PanelCaption c;
  c.text = s.text;
  c.font_name = s.font_name;
  c.font_size = s.font_size;
  c.font_style = s.font_style;
  c.text_colour = s.text_colour;
  c.soft_shadow = s.soft_shadow;
  c.outline = s.outline;
  c.effect_colour = s.effect_colour;
  c.horizontal_alignment = s.horizontal_alignment;
  c.vertical_alignment = s.vertical_alignment;
  c.word_wrap = s.word_wrap;
  c.ellipsis = s.ellipsis;
  const int width = s.width.value_or(MeasuredWidth(s.text, s.font_name, s.font_size, s.font_style));
  // A font size of 12 gives a height of 17 when none is asked for.
  const int height = s.height.value_or(s.font_size + 5);
  c.rect = {s.x, s.y, s.x + width, s.y + height};
  // Nothing is drawn here; the caption appears with the next full render or through RedrawCaption.
  captions_.push_back(std::move(c));
  return CaptionCount();
}

std::string SkinPanel::CaptionText(int index) const {
  if (index < 1 || index > CaptionCount()) return {};
  return captions_[static_cast<std::size_t>(index - 1)].text;
}

RECT SkinPanel::CaptionRect(int index) const {
  if (index < 1 || index > CaptionCount()) return {};
  return captions_[static_cast<std::size_t>(index - 1)].rect;
}

bool SkinPanel::RedrawCaption(int index) {
  if (index < 1 || index > CaptionCount() || !Window()) return false;
  const PanelCaption& caption = captions_[static_cast<std::size_t>(index - 1)];
  PanelPainter painter(*this);
  painter.DrawAlone(caption.rect, [&](GfxGraphics& g) { painter.DrawCaptionOn(g, caption); });
  return true;
}

bool SkinPanel::ModifyCaption(int index, const PanelCaptionChange& change) {
  if (index < 1 || index > CaptionCount() || !Window()) return false;
  PanelCaption& c = captions_[static_cast<std::size_t>(index - 1)];
  // Wipes the old box while its rectangle is still known, as ModifyPicture does.
  PanelPainter(*this).RepaintArea(c.rect, nullptr, true);
  if (change.text) c.text = *change.text;
  if (change.font_name) c.font_name = *change.font_name;
  if (change.font_size) c.font_size = *change.font_size;
  if (change.text_colour) c.text_colour = *change.text_colour;
  if (change.font_style) c.font_style = *change.font_style;
  if (change.horizontal_alignment) c.horizontal_alignment = *change.horizontal_alignment;
  if (change.vertical_alignment) c.vertical_alignment = *change.vertical_alignment;
  if (change.soft_shadow) c.soft_shadow = *change.soft_shadow;
  if (change.effect_colour) c.effect_colour = *change.effect_colour;
  if (change.outline) c.outline = *change.outline;
  const int x = change.x.value_or(c.rect.left), y = change.y.value_or(c.rect.top);
  // A position not given stays, but a size not given is worked out again from the changed text and
  // font. To keep a width or height chosen earlier, the caller has to pass it again. A new font
  // size of 20, for example, makes the box 25 high.
  const int width = change.width.value_or(MeasuredWidth(c.text, c.font_name, c.font_size, c.font_style));
  const int height = change.height.value_or(c.font_size + 5);
  c.rect = {x, y, x + width, y + height};
  return RedrawCaption(index);
}

// ---- Animated pictures ------------------------------------------------------

int SkinPanel::AddAnimation(std::string bytes, int x, int y, std::optional<int> width, std::optional<int> height,
                            std::optional<int> index) {
  if (bytes.empty()) return -1;
  GfxImage image;
  AnimationPicture facts;
  // A picture that does not decode is still recorded: its size and frame count stay 0, and without
  // delays it ticks every 70 ms.
  if (image.LoadFromBytes(bytes)) {
    facts.width = static_cast<int>(image.GetWidth());
    facts.height = static_cast<int>(image.GetHeight());
    facts.frame_count = static_cast<int>(image.GetFrameCount(graphics::kFrameDimensionTime));
    image.GetFrameDelays(facts.delays);
  }
  const int chosen = animations_.Add(bytes, facts, x, y, width, height, index);
  if (chosen < 1) return -1;
  const PanelAnimation& a = *animations_.At(chosen);
  // A hidden panel gets its timers later, from WM_SHOWWINDOW. The first frame is not drawn here
  // but by the first tick, after that frame's own delay. On a replaced record the same identifier
  // resets the timer that is already running.
  if (IsVisibleStyle(Window())) {
    SetTimer(Window(), static_cast<UINT_PTR>(a.timer_id), static_cast<UINT>(FrameDelayMs(a, 1)), nullptr);
  }
  return chosen;
}

bool SkinPanel::PauseAnimation(int index) {
  PanelAnimation* a = animations_.At(index);
  if (!a || !Window()) return false;
  KillTimer(Window(), static_cast<UINT_PTR>(a->timer_id));
  a->paused = true;
  // Draws the current frame without stepping on, so a later resume begins with the very frame the
  // pause left on the screen.
  DrawAnimationFrame(index, true);
  return true;
}

bool SkinPanel::ResumeAnimation(int index) {
  PanelAnimation* a = animations_.At(index);
  // A running animation is refused, so its pending tick is not put off by a second call.
  if (!a || !a->paused || !Window()) return false;
  KeepFrameInRange(*a);
  SetTimer(Window(), static_cast<UINT_PTR>(a->timer_id), static_cast<UINT>(FrameDelayMs(*a, a->current_frame)),
           nullptr);
  a->paused = false;
  return true;
}

bool SkinPanel::MoveAnimation(const PanelPlace& place, int index) {
  PanelAnimation* a = animations_.At(index);
  if (!a || !Window()) return false;
  const bool running = !a->paused;
  // Stops the ticks and draws one last frame at the old place, which the copies from the still
  // picture then wipe. It must therefore come before them.
  if (running) PauseAnimation(index);
  // The old place shows the still picture again, on the screen and in the
  // back buffer, so a later copy of the buffer does not bring the frame back.
  const RECT old{a->x, a->y, a->x + a->width, a->y + a->height};
  if (back_ && still_) BitBlt(back_, old.left, old.top, a->width, a->height, still_, old.left, old.top, SRCCOPY);
  ShowPartFrom(still_, old);
  if (place.x) a->x = *place.x;
  if (place.y) a->y = *place.y;
  if (place.width) a->width = *place.width;
  if (place.height) a->height = *place.height;
  // A paused animation stays paused at its new place; a running one is drawn there by the tick
  // that is set up here.
  if (running) ResumeAnimation(index);
  return true;
}

bool SkinPanel::RemoveAnimation(int index) {
  PanelAnimation* a = animations_.At(index);
  if (!a) return false;
  if (Window()) KillTimer(Window(), static_cast<UINT_PTR>(a->timer_id));
  // Marked and not erased, so the records after it keep their indices and timer identifiers. The
  // back buffer still holds the last frame, hence the full redraw.
  a->removed = true;
  Redraw();
  return true;
}

void SkinPanel::RemoveAllAnimations() {
  // The identifiers are in the records, so the timers are stopped before the list is emptied.
  for (int i = 1; i <= animations_.Count(); ++i) {
    if (Window()) KillTimer(Window(), static_cast<UINT_PTR>(animations_.At(i)->timer_id));
  }
  animations_.Clear();
}

// Each animation goes on from its current frame after that frame's delay. Paused and removed
// records stay still, and a timer that already runs is replaced, not doubled.
void SkinPanel::StartTimers() {
  for (int i = 1; i <= animations_.Count(); ++i) {
    const PanelAnimation& a = *animations_.At(i);
    if (a.removed || a.paused) continue;
    SetTimer(Window(), static_cast<UINT_PTR>(a.timer_id), static_cast<UINT>(FrameDelayMs(a, a.current_frame)),
             nullptr);
  }
}

void SkinPanel::OnAnimationTimer(WPARAM id) {
  HWND window = Window();
  // The delays differ from frame to frame, so the timer is used once and set again below with the
  // next wait. Stopping it before the visibility check means a hidden parent leaves no ticks
  // running.
  KillTimer(window, id);
  if (!IsVisibleStyle(GetParent(window))) return;  // still until the panel shows again
  // Identifier 196608 gives record 3. One below 65536 gives 0, for which At returns nullptr.
  PanelAnimation* a = animations_.At(AnimationIndexOfTimer(id));
  if (!a) return;
  // Drawing comes before the step, because DrawAnimationFrame reads the current frame and
  // StepAnimation moves it on. With delays of 7, 25 and 50, the first tick draws frame 1 and then
  // waits 250 ms for frame 2.
  DrawAnimationFrame(AnimationIndexOfTimer(id), true);
  const AnimationTick tick = StepAnimation(*a);
  SetTimer(window, id, static_cast<UINT>(tick.next_delay_ms), nullptr);
}

void SkinPanel::DrawAnimationFrame(int index, bool show) {
  PanelAnimation* a = animations_.At(index);
  if (!a || !back_) return;
  const RECT r{a->x, a->y, a->x + a->width, a->y + a->height};
  // Wipes the frame drawn before. Without this, the transparent parts of a frame would let the
  // earlier ones show through.
  if (still_) BitBlt(back_, r.left, r.top, a->width, a->height, still_, r.left, r.top, SRCCOPY);
  {
    GfxGraphics g;
    GfxImage image;
    if (!g.FromHdc(back_) || !image.LoadFromBytes(a->bytes)) return;
    ExcludeVisibleChildren(Window(), g);
    const int frame = a->current_frame - 1;
    // GDI+ counts frames from 0 and the record from 1. If the frame cannot be selected, the last
    // one that could be is drawn again, so the picture does not vanish for a tick.
    if (frame >= 0 && image.SelectActiveFrame(graphics::kFrameDimensionTime, static_cast<graphics::flat::UINT>(frame))) {
      a->last_shown_frame = frame;
    } else {
      image.SelectActiveFrame(graphics::kFrameDimensionTime, static_cast<graphics::flat::UINT>(a->last_shown_frame));
    }
    g.DrawImageRect(image, static_cast<float>(a->x), static_cast<float>(a->y), static_cast<float>(a->width),
                    static_cast<float>(a->height));
  }
  // Comes after the scope, so the graphics is finished with the buffer before it is copied to the
  // screen.
  if (show) ShowPart(r);
}

// ---- Painting ----------------------------------------------------------------

void SkinPanel::ShowPart(const RECT& r) const { ShowPartFrom(back_, r); }

void SkinPanel::ShowPartFrom(HDC source, const RECT& r) const {
  if (!source || !Window()) return;
  win32::WindowDc dc(Window());
  // This copy can run outside a paint, on a device context of its own, so the children are cut out
  // here; otherwise the panel would be drawn over them.
  skin::core::ExcludeChildrenFromClip(Window(), dc);
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, r.left, r.top, SRCCOPY);
}

void SkinPanel::ReleaseBuffers() {
  // The member is null as soon as the buffer is handed over, so a second call does nothing and a
  // failed render leaves no stale handle behind.
  if (back_) skin::core::ReleaseMemoryDc(std::exchange(back_, nullptr));
  if (still_) skin::core::ReleaseMemoryDc(std::exchange(still_, nullptr));
}

void SkinPanel::Render(HDC dc) {
  // Done before drawing, because children may have been made since the last render.
  AttachAsContainer();
  PanelPainter painter(*this);
  painter.Render();
  // The callers clear the redraw flag even so, but they also test for a missing buffer, so the
  // next paint tries again.
  if (!back_) return;
  skin::core::BlitBackgroundToControl(Window(), back_);
  PaintFromBuffer(dc);
  SetClientSize(painter.width, painter.height);
}

void SkinPanel::PaintFromBuffer(HDC given) {
  if (!back_) return;
  const RECT client = ClientRect(Window());
  // A given device context receives the whole client area, children's places included. Without
  // one, the panel's own window is painted around its children.
  if (given) {
    BitBlt(given, 0, 0, client.right, client.bottom, back_, 0, 0, SRCCOPY);
  } else {
    ShowPart(client);
  }
}

std::string SkinPanel::Snapshot() const {
  if (!back_ || !Window()) return {};
  RECT r{};
  GetWindowRect(Window(), &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  win32::Bitmap copy(skin::core::CreateDibSection32(width, height));
  if (!copy) return {};
  {
    // The scope takes the bitmap out of the device context before GDI+ reads it, which must not be
    // done while it is still selected.
    win32::MemoryDc dc;
    const win32::Selected selected(dc, copy.get());
    BitBlt(dc, 0, 0, width, height, back_, 0, 0, SRCCOPY);
  }
  GfxBitmap bitmap;
  if (!bitmap.FromHBitmap(copy.get())) return {};
  return bitmap.SaveToBytes(graphics::kImageFormatBmp);
}

LRESULT SkinPanel::WindowProc(const win32::WindowMessage& m) {
  switch (m.msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Validates the update region, without which WM_PAINT would keep coming. The drawing itself
      // goes through a device context that ShowPartFrom opens.
      BeginPaint(m.hwnd, &ps);
      // An unchanged panel is copied from its buffer; the costly render runs only when something
      // asked for it or no buffer exists.
      if (RedrawFlag() || !back_) {
        Render(nullptr);
        SetRedrawFlag(false);
      } else {
        PaintFromBuffer(nullptr);
        skin::core::BlitBackgroundToControl(m.hwnd, back_);
      }
      EndPaint(m.hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      HDC dc = reinterpret_cast<HDC>(m.wparam);
      if (RedrawFlag() || !back_) {
        Render(dc);
        SetRedrawFlag(false);
      } else {
        PaintFromBuffer(dc);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      // Reports the erase as done without erasing, since the buffer covers the client area and a
      // separate erase would flicker.
      return 1;
    case WM_SIZE:
      // Only the flag is set: the old buffers stay until the next paint renders at the new size.
      SetRedrawFlag(true);
      break;
    case WM_MOVE: {
      const LRESULT result = win32::CallNext(m);
      // The buffer contains what lies behind the panel in its parent, and that changes with the
      // position, so moving the old pixels along would not do.
      SetRedrawFlag(true);
      InvalidateRect(m.hwnd, nullptr, FALSE);
      return result;
    }
    case WM_WINDOWPOSCHANGING:
      skin::core::MarkContainerBackgroundStale(m.hwnd);
      break;
    case WM_SHOWWINDOW:
      if (m.wparam) {
        StartTimers();
        InvalidateRect(m.hwnd, nullptr, FALSE);
      } else {
        // Stops the ticks without touching the paused flags, by which StartTimers later tells
        // which animations to run again.
        for (int i = 1; i <= animations_.Count(); ++i) {
          KillTimer(m.hwnd, static_cast<UINT_PTR>(animations_.At(i)->timer_id));
        }
      }
      break;
    case WM_TIMER:
      OnAnimationTimer(m.wparam);
      break;
    case WM_PARENTNOTIFY:
      if (LOWORD(m.wparam) == WM_CREATE) MarkAsHoldingControls();
      break;
    case WM_MOUSEMOVE:
      // Tracking is asked for on each move until the hover arrives, almost at once with a hover
      // time of 1 ms. The leave request then still stands and needs no renewal.
      if (!hovering_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m.hwnd, 1};
        TrackMouseEvent(&track);
      }
      break;
    case WM_MOUSEHOVER:
      hovering_ = true;
      if (on_hover_) on_hover_(m.hwnd);
      break;
    case WM_MOUSELEAVE:
      // Lets the next mouse move ask for tracking again, as a delivered leave message ends the
      // request.
      hovering_ = false;
      if (on_leave_) on_leave_(m.hwnd);
      break;
    default:
      break;
  }
  return win32::CallNext(m);
}

// The window is its own again: no timer of the panel's left on it, its
// container record gone, and no mark left that would send its children to
// a picture that is no more.
void SkinPanel::OnDetach() {
  HWND window = Window();
  RemoveAllAnimations();
  // A record the panel brought in is detached; one that was there before stays and only gets its
  // former setting back.
  if (registered_container_) {
    const int w = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(window, win32::property::kWindowIndex)));
    if (const int c = skin::core::FindSkinContainerIndex(w, window); c > 0) skin::core::DetachSkinContainer(w, c);
  } else if (attached_as_container_) {
    if (skin::core::SkinContainerRecord* record = skin::core::FindSkinContainer(window)) {
      record->skin_background = skin_painted_before_;
    }
  }
  if (marked_) {
    RemovePropW(window, win32::property::kShapeBox);
    RemovePropW(window, win32::property::kEnclosingShapeBox);
  }
  attached_as_container_ = registered_container_ = marked_ = false;
  // The property names the back buffer, so it goes before the buffer is released; otherwise a
  // reader could pick up a dead device context.
  RemovePropW(window, win32::property::kPanelBackground);
  ReleaseBuffers();
  pictures_.clear();
  captions_.clear();
  look_ = PanelLook{};
  has_nine_grid_ = false;
  hovering_ = false;
  // Dropping the callbacks also frees whatever they hold, and a later Create starts without them.
  on_hover_ = nullptr;
  on_leave_ = nullptr;
  // An erase is asked for this time, because the panel's pixels are still on the screen. The check
  // covers a window that is already gone.
  if (IsWindow(window)) InvalidateRect(window, nullptr, TRUE);
}

}  // namespace controls
