/*
 * Draws the icon, title and buttons of a framed window's caption into its frame buffer. The
 * caption cache keeps the picture beneath them, and RestoreCaptionBackground copies parts of it
 * back so that a new look does not pile up on the old one. With a composing graphics the painters
 * draw through it and leave the showing to the caller. Without one they make their own graphics on
 * the frame buffer, delete it when done and copy the changed rectangle to the window. Button
 * indexes count from 1 throughout.
 */
#include "skin/caption_paint.hpp"

#include <algorithm>

#include "platform/win32/gdi.hpp"
#include "res/embedded.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/form_paint_rules.hpp"
#include "skin/core/frame_drawing.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/tab_layout.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_module.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

using namespace graphics;

// The low byte of a ColorRef is red, so 0x0000FF is red and not blue.
constexpr ColorRef kRed = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;
// Shared by the hover and pressed outlines of the close button, which have to match the same
// window corner.
constexpr int kCloseCorner = 5;

float F(int v) { return static_cast<float>(v); }

// A painter's record: a form with the skin's frame, composed at least once.
SkinWindowRecord* FramedRecord(int window_index) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  return record && record->framed && record->frame_buffer_dc ? record : nullptr;
}

// Tries the window's own small icon, then its class's, then the module's default. The handle is
// borrowed, so callers must not destroy it; it can be null when the default is not set.
HICON CaptionIcon(HWND window) {
  auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM));
  return icon ? icon : SkinModuleResources().default_icon;
}

void DrawTitle(GfxGraphics& g, std::string_view title, const RectF& box, const CaptionStyleValues& style) {
  if (title.empty() || box.width <= 0) return;
  const GfxRectF layout{box.x, box.y, box.width, box.height};
  const float size = static_cast<float>(style.font_size);
  // A colour fills 24 bits at most, so a larger value can stand for "no outline".
  if (style.glow_color > 0xFFFFFF) {  // no outline colour: plain text in GDI+'s default format
    GfxFont font;
    GfxSolidBrush ink;
    if (font.Create(style.font_name, size, style.font_style, 0) && ink.Create(ColorRefToArgb(style.text_color)))
      g.DrawString(title, font, ink, layout);
    return;
  }
  // The same outline colour serves two looks: a blurred glow here, or a text outline offset by 1
  // below.
  if (style.glow_text) {
    DrawTextInRect(g, title, layout,
                   {.text_color = style.text_color,
                    .glow_color = style.glow_color,
                    .blur = 4,
                    .font_name = style.font_name,
                    .font_style = style.font_style,
                    .font_size = size});
    return;
  }
  DrawTextInRectF(g, title, layout, style.text_color, style.glow_color,
                  {.offset = 1, .font_name = style.font_name, .font_style = style.font_style, .font_size = size});
}

std::string_view SkinGlyphOf(CaptionButtonKind kind) {
  switch (kind) {
    case CaptionButtonKind::kHelp:
      return res::EmbeddedPicture(res::kCaptionHelp);
    case CaptionButtonKind::kMainMenu:
      return res::EmbeddedPicture(res::kCaptionMenu);
    case CaptionButtonKind::kMinimize:
      return res::EmbeddedPicture(res::kCaptionMinimize);
    case CaptionButtonKind::kMaximize:
      return res::EmbeddedPicture(res::kCaptionMaximize);
    case CaptionButtonKind::kClose:
      return res::EmbeddedPicture(res::kCaptionClose);
    case CaptionButtonKind::kCustom:
      break;
  }
  // A custom button has no built-in glyph; the empty view makes DrawGlyph draw nothing unless the
  // button brings its own image.
  return {};
}

// The glyph follows the record's maximized flag, not the window's real state, so it changes as
// soon as the flag does. The returned view may point into the button's own strings and must not
// outlive them.
std::string_view GlyphOf(const SkinWindowRecord& record, const CaptionButtonRecord& button) {
  if (button.kind == CaptionButtonKind::kMaximize && record.maximized) {
    return button.restore_image.empty() ? res::EmbeddedPicture(res::kCaptionRestore)
                                        : std::string_view(button.restore_image);
  }
  return button.image.empty() ? SkinGlyphOf(button.kind) : std::string_view(button.image);
}

void DrawGlyph(GfxGraphics& g, std::string_view png, float x, float y, float width, float height) {
  GfxBitmap glyph;
  // Empty or undecodable picture data leaves the button without a glyph, while the rest of it is
  // still painted.
  if (!png.empty() && glyph.FromBytes(png)) g.DrawImageRect(glyph, x, y, width, height);
}

GfxGraphicsPath NewPath() {
  GfxGraphicsPath path;
  path.Create();
  return path;
}

// The close button's outline follows the window's rounded top-right corner.
GfxGraphicsPath CloseButtonPath(float x, float y, float width, float height) {
  GfxGraphicsPath path = NewPath();
  AddTopRightRoundedPath(path, x, y, width, height, F(kCloseCorner));
  return path;
}

GfxGraphicsPath TopRoundedPath(int x, int y, int width, int height) {
  GfxGraphicsPath path = NewPath();
  AddTopRoundedRectPath(path, x, y, width, height, 1);
  return path;
}

void PaintHoverBackground(GfxGraphics& g, int window_index, const CaptionButtonRecord& button,
                          const CaptionButtonPlace& place, int alpha) {
  // The wipe has to come before the alpha test: at alpha 0 it is what removes the hover look
  // painted earlier.
  RestoreCaptionBackground(window_index, place.hover_wipe);
  if (alpha <= 0) return;  // every layer would be fully transparent
  // Caps the strength at 255, so 300 is treated as 255; zero and below have already returned.
  const CaptionHoverAlphas a = CaptionHoverAlphasAt(std::min(alpha, 255));
  const bool close = button.kind == CaptionButtonKind::kClose;
  const int x = place.button.x, y = place.hover_wipe.top, w = place.button.width, h = place.button.height;
  // The gradient ends one pixel below the shape: with y 0 and h 20 it runs to 21, so the last row
  // still lies inside the ramp.
  const GfxPointF from{F(x), F(y)}, to{F(x), F(y + h + 1)};
  // The cast keeps the low byte, so an alpha has to be within 0 to 255 already; 256 would turn
  // into 0.
  auto argb = [](ColorRef c, int alpha_value) { return ColorRefToArgb(c, static_cast<std::uint8_t>(alpha_value)); };

  const GfxGraphicsPath shade = TopRoundedPath(x, y, w, h);
  FillLinear(g, shade, from, to, argb(kBlack, a.shade), argb(kWhite, 0));
  if (close) {
    FillLinear(g, CloseButtonPath(F(x), F(y), F(w), F(h)), from, to, argb(kRed, a.colour), argb(kWhite, 0));
  } else {
    FillLinear(g, shade, from, to, argb(SkinModuleOptions().accent_color, a.colour), argb(kWhite, 0));
  }
  // A stroked line also covers pixels at its end coordinate. With x 100 and w 30 the outline
  // therefore runs to 129, the button's last column, and not to 130.
  const GfxGraphicsPath line = close ? CloseButtonPath(F(x), F(y), F(w - 1), F(place.highlight_height))
                                     : TopRoundedPath(x, y, w - 1, place.highlight_height);
  GfxLinearGradientBrush fade;
  GfxPen pen;
  if (fade.Create(from, to, argb(kWhite, a.highlight), argb(kWhite, 0)) && pen.CreateFromBrush(fade, 1.0f))
    g.DrawPath(pen, line);
}

void PaintSeparators(GfxGraphics& g, const SkinWindowRecord& record, int button) {
  const int count = static_cast<int>(record.caption_buttons.size());
  // Redraws the button's own separator and the next button's. Of three buttons, button 2 redraws
  // separators 2 and 3, while button 3 has no successor and redraws just its own.
  for (int b = button; b <= std::min(button + 1, count); ++b) {
    const CaptionSeparator s = CaptionSeparatorAt(record.caption_buttons[b - 1].bounds, record.strip, b == 1);
    GfxLinearGradientBrush fade;
    GfxPen pen;
    if (fade.Create({s.x, s.gradient_top}, {s.x, s.gradient_bottom}, ColorRefToArgb(kBlack, s.alpha),
                    ColorRefToArgb(kBlack, 0)) &&
        pen.CreateFromBrush(fade, 1.0f))
      g.DrawLine(pen, s.x, s.top, s.x, s.bottom);
  }
}

void PaintPressed(GfxGraphics& g, const SkinWindowRecord& record, const CaptionButtonRecord& button,
                  const CaptionButtonPlace& place) {
  const Rect& r = place.button;
  const bool close = button.kind == CaptionButtonKind::kClose;
  GfxGraphicsPath body = NewPath();
  if (close) {
    AddTopRightRoundedPath(body, F(r.x), F(r.y), F(r.width), F(r.height), F(kCloseCorner));
  } else {
    body.AddRectangle(F(r.x), F(r.y), F(r.width), F(r.height));
  }
  // Close fades from opaque red to white at alpha 30; the other kinds fade from black at alpha 80
  // to white at alpha 5, so the background shows through.
  FillLinear(g, body, {F(r.x), F(r.y)}, {F(r.x), F(r.y + r.height)},
             close ? ColorRefToArgb(kRed, 255) : ColorRefToArgb(kBlack, 80), ColorRefToArgb(kWhite, close ? 30 : 5));
  // One pixel narrower than in the idle look: a 30-pixel button gets a 29-pixel glyph here.
  DrawGlyph(g, GlyphOf(record, button), F(r.x), F(r.y), F(r.width - 1), F(r.height));
}

void PaintIdleOrHover(GfxGraphics& g, int window_index, const SkinWindowRecord& record, int index,
                      const CaptionButtonPlace& place, int alpha) {
  const CaptionButtonRecord& button = record.caption_buttons[static_cast<std::size_t>(index - 1)];
  const Rect& r = place.button;
  // Must run first, since it wipes the background; gloss, glyph and separators would be lost if
  // they were drawn before it.
  PaintHoverBackground(g, window_index, button, place, alpha);
  GfxGraphicsPath gloss = NewPath();
  gloss.AddRectangle(place.gloss.x, place.gloss.y, place.gloss.width, place.gloss.height);
  FillLinear(g, gloss, {F(r.x), F(r.y)}, {F(r.x), F(r.y + r.height)}, ColorRefToArgb(kWhite, 50),
             ColorRefToArgb(kBlack, 0));
  DrawGlyph(g, GlyphOf(record, button), F(r.x), F(r.y), F(r.width), F(r.height));
  PaintSeparators(g, record, index);
}

// Copies a rectangle of the frame buffer onto the window through `dc`.
void Present(HDC dc, HDC frame_buffer, int x, int y, int width, int height) {
  // Source and target share the same coordinates, as the frame buffer maps one to one onto the
  // client area. The size test matters because BitBlt refuses nothing by itself for a negative
  // extent.
  if (width > 0 && height > 0) BitBlt(dc, x, y, width, height, frame_buffer, x, y, SRCCOPY);
}

}  // namespace

void RestoreCaptionBackground(int window_index, const EdgeRect& area) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || !record->caption_cache_dc || !record->frame_buffer_dc) return;
  // Rows below the caption are left alone: with a caption height of 30, an area from 2 to 40
  // restores 28 rows.
  const int bottom = std::min(area.bottom, record->caption_height);
  if (area.right <= area.left || bottom <= area.top) return;
  BitBlt(record->frame_buffer_dc, area.left, area.top, area.right - area.left, bottom - area.top,
         record->caption_cache_dc, area.left, area.top, SRCCOPY);
}

void PaintCaptionTextAndIcon(int window_index, GfxGraphics* composing, const std::optional<std::string>& text) {
  SkinWindowRecord* record = FramedRecord(window_index);
  if (!record || !record->show_caption) return;
  HWND window = record->window;
  RECT client{};
  GetClientRect(window, &client);
  const CaptionTitlePlace place = PlaceCaptionTitle(SkinModuleOptions().frame_width, client.right, record->strip.width,
                                                    record->hide_caption_icon, record->caption_height);
  GfxGraphics own;
  // A composing caller gets no wipe here, so it must supply a clean caption background itself.
  if (!composing) {
    RestoreCaptionBackground(window_index, place.wiped);
    own.FromHdc(record->frame_buffer_dc);
  }
  GfxGraphics& g = composing ? *composing : own;
  if (!record->hide_caption_icon) {
    if (HICON icon = CaptionIcon(window)) {
      // The icon goes straight to the frame buffer even when composing, so the composing graphics
      // has to draw on that same buffer for icon and title to end up together.
      DrawIconEx(record->frame_buffer_dc, static_cast<int>(place.icon.x), static_cast<int>(place.icon.y), icon,
                 kCaptionIconSize, kCaptionIconSize, 0, nullptr, DI_NORMAL);
    }
  }
  // A given text replaces the window's, even when it is empty: the old title has then been wiped
  // and no new one is drawn.
  DrawTitle(g, text ? *text : GetWindowTextString(window), place.title, record->caption_style);
  if (composing) return;
  // GDI+ may still hold drawing back; deleting the graphics first makes sure that the copies below
  // see the finished title.
  own.Delete();
  const Rect& c = place.copied;
  if (c.width <= 0) return;
  // The composition DC gets the same pixels as the window, so the two keep agreeing about the
  // title.
  BitBlt(record->composite_dc, c.x, c.y, c.width, c.height, record->frame_buffer_dc, c.x, c.y, SRCCOPY);
  win32::WindowDc dc(window);
  // Without this clip the copy would paint over child controls that lie in the caption.
  ExcludeChildrenFromClip(window, dc);
  Present(dc, record->frame_buffer_dc, c.x, c.y, c.width, c.height);
}

// `alpha` is the hover strength and counts only when the button is not pressed; 0 gives the idle
// look.
void PaintCaptionButton(int window_index, int button, GfxGraphics* composing, bool pressed, int alpha) {
  SkinWindowRecord* record = FramedRecord(window_index);
  if (!record || button < 1 || button > static_cast<int>(record->caption_buttons.size())) return;
  const CaptionButtonRecord& entry = record->caption_buttons[static_cast<std::size_t>(button - 1)];
  const CaptionButtonPlace place = PlaceCaptionButton(entry.bounds, record->strip.top, entry.width, entry.height);
  // The pressed look is wiped here; the other looks are wiped within PaintHoverBackground, over a
  // different rectangle.
  if (pressed) RestoreCaptionBackground(window_index, place.pressed_wipe);
  GfxGraphics own;
  if (!composing) {
    own.FromHdc(record->frame_buffer_dc);
    // Set on the graphics made here alone; a composing graphics keeps the mode its caller chose.
    if (!pressed) own.SetSmoothingMode(4);
  }
  GfxGraphics& g = composing ? *composing : own;
  if (pressed) {
    PaintPressed(g, *record, entry, place);
  } else {
    PaintIdleOrHover(g, window_index, *record, button, place, alpha);
  }
  if (composing) return;
  own.Delete();
  const Rect& r = place.button;
  // The temporary window DC lives until Present has returned, so it is still valid during the
  // copy.
  Present(win32::WindowDc(record->window), record->frame_buffer_dc, r.x, r.y, r.width, r.height);
}

}  // namespace skin::core
