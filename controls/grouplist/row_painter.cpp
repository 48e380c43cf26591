// The row painter's entry points (each row's band, the dispatch to the
// header and item painters), the pictures and text measures the window
// side gives the core, and the drawing steps every part of a row shares.
#include "controls/grouplist/row_painter.hpp"

#include <windows.h>

#include "controls/grouplist/row_painting.hpp"
#include "controls/pictures/icon_pictures.hpp"
#include "platform/win32/gdi.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/paint_helpers.hpp"

namespace controls::grouplist {

using graphics::GfxFont;
using graphics::GfxGraphics;
using graphics::GfxRectF;
using graphics::GfxStringFormat;

// Decodes the whole picture on each call and keeps nothing. Empty or undecodable bytes answer 0 x
// 0 instead of failing.
SizeF WindowPictures::SizeOf(const Bytes& picture) const {
  const paint::Picture decoded = paint::LoadPicture(picture);
  if (!decoded.ok()) return {};
  return {static_cast<float>(decoded.width), static_cast<float>(decoded.height)};
}

PictureId WindowPictures::MakeGrey(const Bytes& picture) {
  // Numbering starts at 1, which keeps 0 free to mean "none", and Clear does not restart it, so an
  // id handed out before a Clear can never name a picture made after it.
  const std::uint64_t id = next_++;
  greys_[id] = pictures::ScanImagePixelsOverWhite(picture);
  return PictureId{id};
}

const Bytes& WindowPictures::Grey(PictureId id) const {
  // The answer is a reference, so a miss needs an empty string that outlives the call. A found
  // reference survives later MakeGrey calls, as map entries do not move, but not Clear.
  static const Bytes none;
  const auto found = greys_.find(id.value);
  return found == greys_.end() ? none : found->second;
}

void WindowPictures::Clear() { greys_.clear(); }

SizeF GdiPlusTextMeasurer::Measure(std::string_view text, const TextFont& font, float width, bool wrap) const {
  win32::MemoryDc dc;
  GfxRectF box{};
  {
    GfxGraphics g;
    const GfxFont f = paint::MakeFont(font.name, font.size, font.style);
    const GfxStringFormat format = paint::MakeFormat({.flags = wrap ? 0 : paint::kFormatNoWrap});
    // The width limits the text only when wrapping; otherwise 0 is passed, which GDI+ takes as no
    // limit. If the graphics object cannot attach to the DC, the box stays zero and the answer is
    // 0 x 0.
    if (g.FromHdc(dc)) g.MeasureString(text, f, {0, 0, wrap ? width : 0.0f, 0}, &format, box);
  }
  return {box.width, box.height};
}

namespace {

// The band of a header: its rectangle between the margins, short of the
// scroll bar or of the list's right edge.
std::optional<Rect> HeaderBand(const GroupList& list, const GroupRecord& g, const RowCanvas& canvas) {
  const int p = list.options().vertical_margin;
  const Rect& r = g.header;
  const int y = r.top, h = r.bottom - r.top;
  // A header that merely touches a margin has no band. With a margin of 3, one from -37 to -11
  // gives -11 > 3, which fails, so nothing is drawn.
  if (!(y + h - p > 0) || !(y - (canvas.client_height - p) < 0)) return std::nullopt;
  Rect c = r;
  if (c.top < p) c.top = p;
  if (c.bottom > canvas.client_height - p) c.bottom = canvas.client_height - p;
  // Set whatever the header's own right edge is: a client 300 wide without a scroll bar gives 298,
  // even for a header ending at 297.
  c.right = canvas.client_width - (list.scroll().shown ? kScrollBarWidth : 2);
  return c;
}

// The band of an item: its rectangle between the margins, widened to the
// left for the separator's full-width shapes, short of the scroll bar or
// of the border on the right.
std::optional<Rect> ItemBand(const GroupList& list, const ItemRecord& item, const RowCanvas& canvas) {
  const GroupList::Options& o = list.options();
  const int p = o.vertical_margin;
  const Rect& r = item.rect;
  const int y = r.top, h = r.bottom - r.top;
  // Touching a margin counts as outside: in a client 200 high with a margin of 3, an item starting
  // at 197 has no band.
  if (y + h <= p || y >= canvas.client_height - p) return std::nullopt;
  Rect c = r;
  const bool border = o.border != 0, separator = o.separator_shown != 0;
  // An item at x = 5 gets a band from 2 with the border and from 0 without it.
  if (separator) c.left -= border ? 3 : 5;
  if (y < p) c.top = p;
  if (y + h > canvas.client_height - p) c.bottom = canvas.client_height - p;
  if (list.scroll().shown) {
    // Beside the scroll bar the right edge is set outright, so it may lie past the item's own: at
    // 300 wide with a border and no separator it is 282, even for an item ending at 280. Without
    // the scroll bar, the branches below only ever pull the edge in.
    c.right = canvas.client_width - (border && separator ? 17 : border ? 18 : separator ? 15 : 16);
  } else if (border) {
    if (r.right > canvas.client_width - 3) c.right = canvas.client_width - 3;
  } else if (r.right > canvas.client_width) {
    c.right = canvas.client_width;
  }
  return c;
}

}  // namespace

std::optional<Rect> RowPainter::RowClip(int group, int item, const RowCanvas& canvas) const {
  const GroupRecord* g = list_.Group(group);
  if (!g) return std::nullopt;
  // Answered before the expanded check below, since a collapsed group still shows its header.
  if (item == 0) return HeaderBand(list_, *g, canvas);
  // The items of a collapsed group are not shown, whatever their last
  // rectangles say.
  const ItemRecord* i = g->Item(item);
  if (!i || !g->expanded) return std::nullopt;
  return ItemBand(list_, *i, canvas);
}

bool RowPainter::DrawRow(int group, int item, GfxGraphics& g, const RowCanvas& canvas) {
  const std::optional<Rect> band = RowClip(group, item, canvas);
  if (!band) return false;
  const paint::RowContext row{list_, pictures_, g, *band};
  // Must come before either painter runs: a row partly above the margin keeps its full rectangle,
  // and only the clip stops its shapes, texts and elements from spilling out of the band.
  row.ClipToBand();
  if (item == 0) {
    paint::DrawGroupHeader(row, group);
  } else {
    paint::DrawItem(row, group, item);
  }
  return true;
}

namespace paint {

void RowContext::ClipToBand() const {
  // Replaces the clip rather than intersecting with it, so nothing left from an earlier row
  // narrows this one, and a further call restores the full band after a tighter clip.
  g.SetClipRect(static_cast<float>(band.left), static_cast<float>(band.top), static_cast<float>(band.right - band.left),
                static_cast<float>(band.bottom - band.top), kClipReplace);
}

std::optional<graphics::ARGB> RowFill(const GroupList& list, bool selected, bool hovered) {
  const GroupList::Options& o = list.options();
  // Selection is tested first, so a row both selected and hovered shows the press colour. No value
  // means the row gets no fill at all.
  if (selected) return Argb(o.press_colour, o.press_alpha);
  if (hovered) return Argb(o.hover_colour, o.hover_alpha);
  return std::nullopt;
}

graphics::ARGB Argb(Colour colour, int alpha) {
  // Only the low byte of the alpha counts: 255 stays opaque, while 256 wraps round to 0 and is
  // fully transparent.
  return skin::core::ColorRefToArgb(static_cast<skin::core::ColorRef>(colour), static_cast<std::uint8_t>(alpha & 0xFF));
}

// Takes doubles, like the helpers below, so that callers can pass halves from centring; the
// narrowing to float happens here.
graphics::GfxGraphicsPath RoundRect(double x, double y, double width, double height, int k) {
  return skin::core::RoundPath(
      {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)}, k);
}

void FillRect(GfxGraphics& g, double x, double y, double width, double height, graphics::ARGB colour) {
  graphics::GfxSolidBrush brush;
  // If the brush cannot be made, the shape is left out and the rest of the row still gets drawn.
  if (brush.Create(colour))
    g.FillRectangle(brush, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                    static_cast<float>(height));
}

void Line(GfxGraphics& g, double x1, double y1, double x2, double y2, graphics::ARGB colour) {
  graphics::GfxPen pen;
  if (pen.Create(colour, 1.0f))
    g.DrawLine(pen, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

GfxStringFormat MakeFormat(const TextFormat& format) {
  GfxStringFormat f;
  f.Create(format.flags);
  f.SetAlignment(format.alignment);
  f.SetLineAlignment(format.line_alignment);
  // Trimming and hotkey prefix are applied only when given; otherwise the format keeps what Create
  // set up.
  if (format.trimming) f.SetTrimming(*format.trimming);
  if (format.hotkey_prefix) f.SetHotkeyPrefix(*format.hotkey_prefix);
  return f;
}

GfxFont MakeFont(std::string_view name, float size, int style) {
  GfxFont font;
  font.Create(name, size, style, 0);
  return font;
}

void PaintText(GfxGraphics& g, std::string_view text, const GfxFont& font, const GfxStringFormat& format,
              const GfxRectF& layout, graphics::ARGB colour) {
  graphics::GfxSolidBrush brush;
  // Empty text is skipped before a brush is made.
  if (!text.empty() && brush.Create(colour)) g.DrawString(text, font, brush, layout, &format);
}

// The box is in the coordinates of the graphics object and already reflects the format's alignment
// within the layout, so it tells where the text lies, not just its size.
FloatBox Measure(GfxGraphics& g, std::string_view text, const GfxFont& font, const GfxStringFormat& format,
                 const GfxRectF& layout) {
  GfxRectF box{};
  g.MeasureString(text, font, layout, &format, box);
  return {box.x, box.y, box.width, box.height};
}

FloatBox DrawMeasured(GfxGraphics& g, std::string_view text, const GfxFont& font, const GfxStringFormat& format,
                      const GfxRectF& layout, graphics::ARGB colour) {
  // Drawing and measuring share the same font, format and layout, so the returned box matches the
  // text on screen. It is measured even when PaintText drew nothing.
  PaintText(g, text, font, format, layout, colour);
  return Measure(g, text, font, format, layout);
}

Picture LoadPicture(std::string_view bytes) {
  Picture p;
  // Empty bytes never reach the decoder, and a failed decode returns before any size is read from
  // the bitmap; callers tell by ok().
  if (bytes.empty() || !p.bitmap.FromBytes(bytes)) return p;
  p.width = static_cast<int>(p.bitmap.GetWidth());
  p.height = static_cast<int>(p.bitmap.GetHeight());
  return p;
}

}  // namespace paint
}  // namespace controls::grouplist
