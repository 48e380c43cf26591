/*
 * Paints a push button in three layers, each over the last: body, icon, caption.
 * DrawStandardButton gives the picture its rectangle, passes the state bits to DrawBody, decodes
 * the icon and only then asks LayOutStandardButton for the places, because the layout depends on
 * whether an icon could be decoded. DrawBody picks between the picture and plain gradients; the
 * helpers above it build a path and draw nothing when that fails. The layout is pure arithmetic.
 */
#include "skin/core/standard_button.hpp"

#include "skin/core/button_caption.hpp"
#include "skin/core/paint_helpers.hpp"

namespace skin::core {

using namespace graphics;

namespace {

constexpr ColorRef kWhite = 0xFFFFFF, kBlack = 0, kGrey = 0x808080;

// Alpha is cut to 8 bits, so callers must stay within 0 to 255; 256 would wrap to 0.
ARGB C(ColorRef color, int alpha) { return ColorRefToArgb(color, static_cast<std::uint8_t>(alpha)); }

// A rounded body of either variant, filled top to bottom with a gradient.
void FillBody(GfxGraphics& g, bool whole_pixels, float x, float y, float w, float h, int r, GfxPointF from,
              GfxPointF to, ARGB a, ARGB b) {
  GfxGraphicsPath path;
  if (!path.Create()) return;
  if (whole_pixels ? AddRoundRectPathI(path, x, y, w, h, r) : AddRoundRectPathF(path, x, y, w, h, r))
    FillLinear(g, path, from, to, a, b);
}

void OutlineRound(GfxGraphics& g, float x, float y, float w, float h, ARGB color) {
  GfxGraphicsPath path;
  if (path.Create() && AddRoundRectPathF(path, x, y, w, h, 5)) Outline(g, path, color);
}

// The dark outer and light inner outline of a picture-less body.
void TwoOutlines(GfxGraphics& g, float x, float y, float w, float h) {
  // With w 80 the outer outline spans x to x + 78 and the inner one x + 1 to x + 77, so the inner
  // lies one pixel inside on each side.
  OutlineRound(g, x, y, w - 2, h - 2, C(kBlack, 60));
  OutlineRound(g, x + 1, y + 1, w - 4, h - 4, C(kWhite, 120));
}

// A line opaque in its middle, fading out to both ends.
void HighlightLine(GfxGraphics& g, float x, float w, float h, float y) {
  GfxLinearGradientBrush brush;
  GfxPen pen;
  GfxGraphicsPath line;
  if (!brush.Create({x + 1, y + 1}, {w - 1, y + 1}, C(kWhite, 0), C(kWhite, 255))) return;
  // Puts the peak of the clear-to-white gradient at its middle, leaving both ends clear. The
  // gradient varies only along x, so the line may lie at another y than the brush's points.
  brush.SetLinearBlend(0.5f, 1.0f);
  if (pen.CreateFromBrush(brush, 2.0f) && line.Create() && line.AddLine(x + 1, h - 3, w - 1, h - 3))
    g.DrawPath(pen, line);
}

// Disabled returns early and so hides hot and focus; hot wins over focus in the choice of picture.
// The fills are translucent, so adding, dropping or repeating a layer changes the shade.
void DrawBody(GfxGraphics& g, float x, float y, float w, float h, unsigned state, const StandardButtonStyle& style) {
  const NineGridImage* grid = style.grid;
  const float inset = grid ? static_cast<float>(grid->Inset()) : 0;
  const int radius = grid ? grid->CornerRadius() : 0;
  const GfxPointF top{x, y}, bottom{x, y + h};
  // The right edge lands on x + w - 3 whatever the inset: with inset 4 and w 80 the body starts at
  // x + 3, is 74 wide and ends at x + 77.
  auto grid_body = [&](ARGB a, ARGB b) {
    FillBody(g, true, x + inset - 1, y + inset - 1, w - inset - 2, h - inset - 2, radius, top, bottom, a, b);
  };
  // Laid down before the state is tested, so it also lies under the disabled, hot and focus looks.
  if (grid && style.idle_body) grid_body(C(kWhite, 100), C(kBlack, 10));

  if (state & 4) {
    if (grid) {
      g.SetSmoothingMode(4);
      g.SetPixelOffsetMode(2);
      // Three pixels wider and taller than grid_body, so this fill reaches the button's right and
      // bottom edges.
      FillBody(g, false, x + inset - 1, y + inset - 1, w - inset + 1, h - inset + 1, radius, top, bottom, C(kGrey, 50),
               C(kWhite, 0));
      grid->Draw(g, NineGridState::kDisabled);
    } else {
      FillBody(g, false, x + 2, y + 2, w - 6, h - 6, 5, {1, 1}, {1, h}, C(kGrey, 50), C(kWhite, 0));
      GfxGraphicsPath outline;
      if (style.idle_body && outline.Create() && outline.AddRoundRectangle(x, y, w - 2, h - 2, 8))
        Outline(g, outline, C(kBlack, 150));
    }
    return;
  }
  const bool hot = (state & 64) != 0, focus = (state & 16) != 0;
  if (hot) {
    if (grid) {
      g.SetSmoothingMode(4);
      g.SetPixelOffsetMode(2);
      grid_body(C(kWhite, 50), C(kBlack, 10));
      grid->Draw(g, NineGridState::kHover);
    } else {
      FillBody(g, false, x + 2, y + 1, w - 5, h - 4, 2, {x + 1, y + 1}, {x + 1, y + h - 4}, C(kWhite, 50),
               C(kWhite, 40));
      HighlightLine(g, x, w, h, y);
    }
  }
  // A hot button comes through here too, on top of its hover layers above; a merely focused one
  // gets this layer without them.
  if (hot || focus) {
    if (grid) {
      GfxGraphicsPath body;
      if (body.Create() &&
          AddRoundRectPathI(body, x + inset - 1, y + inset - 1, w - inset - 2, h - inset - 2, radius)) {
        g.SetClipPath(body);
        FillLinear(g, body, top, bottom, C(kWhite, 160), C(kWhite, 50));
        // The clip must be lifted before the picture is drawn, or its parts outside the body path
        // would be cut off.
        g.ResetClip();
      }
      grid->Draw(g, hot ? NineGridState::kHover : NineGridState::kFocus);
    } else {
      FillBody(g, false, x + 2, y + 2, w - 5, h - 5, 2, {2, 3}, {2, h}, C(kWhite, 60), C(kWhite, 50));
      TwoOutlines(g, x, y, w, h);
    }
  } else if (style.idle_body) {
    if (grid)
      grid->Draw(g, NineGridState::kNormal);
    else
      TwoOutlines(g, x, y, w, h);
  }
}

// Also loads the picture into image, which the caller draws later. Empty bytes and failed decoding
// both give no size, and the layout then has no icon.
std::optional<PictureSize> IconSize(const std::string& bytes, GfxImage& image) {
  if (bytes.empty() || !image.LoadFromBytes(bytes)) return std::nullopt;
  return PictureSize{static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight())};
}

}  // namespace

StandardButtonLayout LayOutStandardButton(int width, int height, int client_right, int client_bottom, float font_size,
                                          bool icon_beside, std::optional<PictureSize> icon, bool has_text) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  StandardButtonLayout layout;
  if (!icon_beside) {
    // The icon above, the text below it (cut with an ellipsis).
    const int s = static_cast<int>((h - font_size - 2) * 0.8f);
    // Height 60 and font size 12 give s = 46 * 0.8, cut to 36, top 3 and a text top of 41. The
    // space stays reserved without an icon.
    const float top = h * 0.05f;
    if (icon)
      layout.icon = RectF{static_cast<float>((width - s) / 2), top, static_cast<float>(s), static_cast<float>(s)};
    layout.text = {0, top + static_cast<float>(s) + 2, w, h - static_cast<float>(s)};
    layout.vertical_alignment = 0;
    layout.ellipsis = true;
    return layout;
  }
  if (!icon) {
    layout.text = {0, 0, w, h};
    return layout;
  }
  // The icon left of the text, shrunk to the button's height less 8.
  int iw = icon->width, ih = icon->height;
  // A 48 x 32 picture on a button 32 high exceeds 24, so it becomes 24 high and 24 * 1.5 = 36
  // wide. At a height of 8 or less the result is held at 0 instead of going negative.
  if (static_cast<float>(ih) - (h - 8) > 1e-7f) {
    const int shrunk = height > 8 ? static_cast<int>(h - 8) : 0;
    // A zero-height picture keeps its width rather than dividing by zero.
    iw = iw == ih  ? shrunk
         : ih == 0 ? iw
                   : static_cast<int>(static_cast<float>(shrunk) * (static_cast<float>(iw) / static_cast<float>(ih)));
    ih = shrunk;
  }
  const float fw = static_cast<float>(iw), fh = static_cast<float>(ih);
  layout.icon = has_text ? RectF{3, static_cast<float>((height - ih) / 2 - 1), fw, fh}
                         : RectF{static_cast<float>((width - iw) / 2), static_cast<float>((height - ih) / 2), fw, fh};
  // Beside an icon that starts at 3, the text begins 2 pixels after it and ends 2 short of
  // client_right: fw 24 and client_right 100 give 29 to 98.
  layout.text = {fw + 5, 2, static_cast<float>(client_right) - fw - 7, static_cast<float>(client_bottom) - 2};
  layout.horizontal_alignment = 0;
  return layout;
}

void DrawStandardButton(GfxGraphics& g, int x, int y, int width, int height, int client_right, int client_bottom,
                        unsigned state, const StandardButtonStyle& style, const ControlText& text) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Draw takes no rectangle, so this must precede DrawBody, and a picture shared by several
  // buttons needs it again for each.
  if (style.grid) {
    // The picture's draw rectangle is the button's; the picture itself is const here.
    const_cast<NineGridImage*>(style.grid)->SetDrawRect(fx, fy, w, h);
  }
  DrawBody(g, fx, fy, w, h, state, style);

  GfxImage icon;
  const std::optional<PictureSize> icon_size = IconSize(style.icon, icon);
  const StandardButtonLayout layout = LayOutStandardButton(width, height, client_right, client_bottom, text.font_size,
                                                           style.icon_beside, icon_size, !text.text.empty());
  // The layout sets an icon only when a size was passed in, so an image that failed to load is not
  // drawn.
  if (layout.icon) g.DrawImageRect(icon, layout.icon->x, layout.icon->y, layout.icon->width, layout.icon->height);
  DrawButtonCaption(g, text,
                    {.plain = layout.text,
                     .glow = layout.text,
                     .horizontal_alignment = layout.horizontal_alignment,
                     .vertical_alignment = layout.vertical_alignment,
                     .font_unit = 2,
                     .ellipsis = layout.ellipsis,
                     .glow_wrap = false,
                     .glow_color = style.glow_color});
}

}  // namespace skin::core
