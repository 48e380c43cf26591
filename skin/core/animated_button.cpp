/*
 * Paints a push button in layers whose order matters: a translucent base, a body gradient, the
 * look of the current state, the pressed highlight and last the caption. LayOutAnimatedButton
 * computes the shapes first, and DrawAnimatedButton then chooses between a loaded nine-grid
 * picture and drawn outlines. With a picture, the clip of the graphics is shared state between the
 * steps: the base narrows it to the picture's inner area, and drawing a picture state lifts it
 * and, except in the disabled look, sets it again.
 */
#include "skin/core/animated_button.hpp"

#include "skin/core/button_caption.hpp"
#include "skin/core/paint_helpers.hpp"

namespace skin::core {

using namespace graphics;

namespace {

constexpr ColorRef kWhite = 0xFFFFFF, kBlack = 0, kGrey = 0x808080, kSilver = 0xC0C0C0;
// The focus glow keeps its own cyan whatever the accent colour is.
constexpr ColorRef kFocusGlow = 0xDDCA22;

ARGB C(ColorRef color, int alpha) { return ColorRefToArgb(color, static_cast<std::uint8_t>(alpha)); }

bool Positive(const RectF& r) { return r.width > 0 && r.height > 0; }

// A rounded path of either variant; false (and nothing to draw) for an empty
// rectangle.
bool RoundPath(GfxGraphicsPath& path, const RectF& r, int corner, bool whole_pixels = false) {
  // Very small buttons do reach this test: one 3 pixels wide has a pressed highlight of width 0,
  // which is then left out.
  if (!Positive(r) || !path.Create()) return false;
  return whole_pixels ? AddRoundRectPathI(path, r.x, r.y, r.width, r.height, corner)
                      : AddRoundRectPathF(path, r.x, r.y, r.width, r.height, corner);
}

void FillSolid(GfxGraphics& g, const GfxGraphicsPath& path, ARGB color) {
  GfxSolidBrush brush;
  if (brush.Create(color)) g.FillPath(brush, path);
}

// The picture draws one state unclipped; its inner area is the clip again
// afterwards.
void DrawPictureState(GfxGraphics& g, const NineGridImage& picture, NineGridState state, const RectF& inset_clip,
                      int radius) {
  // Under the inner clip the picture's frame would be cut off, so the clip is lifted for the draw.
  // It is set again so that the pressed highlight and the caption stay inside the frame.
  g.ResetClip();
  picture.Draw(g, state);
  GfxGraphicsPath clip;
  if (RoundPath(clip, inset_clip, radius, true)) g.SetClipPath(clip);
}

void DrawCaption(GfxGraphics& g, const AnimatedButtonGeometry& geometry, const AnimatedButtonLook& look,
                 const AnimatedButtonStyle& style, const ControlText& text) {
  DrawButtonCaption(g, text,
                    {.plain = geometry.caption,
                     .glow = geometry.glow_caption,
                     .hotkey_prefix = true,
                     .glow_color = style.glow_color,
                     .plain_color = look.disabled ? std::optional<ColorRef>{style.disabled_text_color} : std::nullopt});
}

}  // namespace

AnimatedButtonGeometry LayOutAnimatedButton(int left, int top, int width, int height,
                                            std::optional<PictureMetrics> picture) {
  const float l = static_cast<float>(left), t = static_cast<float>(top);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  AnimatedButtonGeometry geometry;
  geometry.outline = {l, t, w - 1, h - 1};
  geometry.body = geometry.outline;
  // For a 100 x 30 button at (0, 0) with inset 3 the inner clip starts at (2, 2) and measures 95 x
  // 25. It exists only with a picture, so code that dereferences it must have checked for one
  // first.
  if (picture) {
    const float g = static_cast<float>(picture->inset);
    geometry.inset_clip = RectF{l + g - 1, t + g - 1, w - 2 * g + 1, h - 2 * g + 1};
    geometry.inset_radius = picture->corner_radius;
    geometry.body_radius = picture->corner_radius;
  }
  geometry.pressed = {l + 2, t + 2, w - 3, h - 3};
  geometry.caption = {0, 2, w, h};
  geometry.glow_caption = {0, 0, w, h + 2};
  return geometry;
}

void DrawPathGlow(GfxGraphics& g, const GfxGraphicsPath& path, int count, ColorRef color, int alpha) {
  // Each wider pen also covers the line of the narrower ones, so the colour builds up towards the
  // middle. Three passes at alpha 120 leave the middle about 85% covered, while the outer edge
  // gets a single pass.
  for (int i = 1; i <= count; ++i) {
    GfxPen pen;
    if (pen.Create(C(color, alpha), static_cast<float>(i))) g.DrawPath(pen, path);
  }
}

void DrawAnimatedButton(GfxGraphics& g, int left, int top, int width, int height, unsigned state,
                        const AnimatedButtonStyle& style, const ControlText& text) {
  const AnimatedButtonLook look = DecodeAnimatedButtonState(state);
  // A picture that is set but not loaded is treated like none, so the outline looks take over.
  NineGridImage* picture = style.picture && style.picture->IsLoaded() ? style.picture : nullptr;
  const AnimatedButtonGeometry geometry = LayOutAnimatedButton(
      left, top, width, height,
      picture ? std::optional<PictureMetrics>{{picture->Inset(), picture->CornerRadius()}} : std::nullopt);
  const float l = static_cast<float>(left), t = static_cast<float>(top), h = static_cast<float>(height);

  // The base: a translucent white over the background, inside the picture's
  // inner area (which clips everything after it) or the whole outline.
  {
    GfxGraphicsPath base;
    bool has_base = false;
    if (picture) {
      g.SetSmoothingMode(4);
      g.SetPixelOffsetMode(2);
      // Draw takes no rectangle, so the target must be set on the picture before any of its states
      // is drawn. The picture can be the window's, used by several buttons, so this is repeated at
      // every paint.
      picture->SetDrawRect(l, t, static_cast<float>(width), h);
      has_base = RoundPath(base, *geometry.inset_clip, geometry.inset_radius, true);
      if (has_base) g.SetClipPath(base);
    } else {
      has_base = RoundPath(base, geometry.outline, 5);
    }
    if (has_base) FillSolid(g, base, C(kWhite, 160));
  }

  if (look.disabled) {
    GfxGraphicsPath outline;
    if (RoundPath(outline, geometry.outline, 5)) {
      // The opaque silver hides the base inside this shape, and the faint white gradient then
      // lightens it towards the bottom. With a picture, the clip from the base still confines both
      // fills to the inner area.
      FillSolid(g, outline, C(kSilver, 255));
      FillLinear(g, outline, {l, t}, {l, t + h}, C(kWhite, 10), C(kWhite, 50));
      if (!picture) Outline(g, outline, C(kBlack, 80));
    }
    if (picture) {
      g.ResetClip();
      picture->Draw(g, NineGridState::kDisabled);
    }
    DrawCaption(g, geometry, look, style, text);
    return;
  }

  GfxGraphicsPath body;
  // The body has the same rectangle as the outline, but takes the picture's corner size when there
  // is one.
  const bool has_body = RoundPath(body, geometry.body, geometry.body_radius);
  const GfxPointF top_point{l, t}, bottom_point{l, t + h - 1};
  if (has_body) FillLinear(g, body, top_point, bottom_point, C(kWhite, 30), C(kGrey, 60));

  const ColorRef accent = style.accent;
  if (look.hover) {
    if (picture) {
      // This tint lands only inside the inner area, since the clip set with the base is still
      // active; the picture then goes over it.
      if (has_body) FillLinear(g, body, top_point, bottom_point, C(accent, 30), C(kBlack, 10));
      DrawPictureState(g, *picture, NineGridState::kHover, *geometry.inset_clip, geometry.inset_radius);
    } else if (has_body) {
      FillLinear(g, body, top_point, bottom_point, C(accent, 60), C(kWhite, 80));
      FillLinear(g, body, top_point, bottom_point, C(kWhite, 100), C(accent, 30));
      Outline(g, body, C(kBlack, 150));
      Outline(g, body, C(accent, 100));
    }
  } else if (look.focus) {
    if (picture) {
      DrawPictureState(g, *picture, NineGridState::kFocus, *geometry.inset_clip, geometry.inset_radius);
    } else if (has_body) {
      // Pens are centred on the path, so this clip keeps only the inner half of the glow, about
      // 1.5 pixels at the widest pen. It is lifted before the outline, which would otherwise lose
      // its outer half too.
      g.SetClipPath(body);
      DrawPathGlow(g, body, 3, kFocusGlow, 120);
      g.ResetClip();
      Outline(g, body, C(kBlack, 80));
    }
  } else if (picture) {
    DrawPictureState(g, *picture, NineGridState::kNormal, *geometry.inset_clip, geometry.inset_radius);
  } else if (has_body) {
    Outline(g, body, C(kBlack, 120));
  }

  // Pressed combines with hover or focus: state 65 (64 + 1) paints the hover look and then this
  // highlight over it, still below the caption.
  if (look.pressed) {
    GfxGraphicsPath inner;
    if (RoundPath(inner, geometry.pressed, 5)) FillLinear(g, inner, {2, 2}, {2, h - 2}, C(accent, 60), C(kWhite, 100));
  }
  DrawCaption(g, geometry, look, style, text);
}

}  // namespace skin::core
