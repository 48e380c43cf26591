#pragma once
// What the row painter's files share: the one row being drawn with its
// band, the element painter, the element and cell draws, and the small
// drawing steps every part of a row repeats (colours, rounded shapes,
// fonts, string formats, pictures). Internal to controls_grouplist.
//
// Clip rule, once for every part of a row: a row is drawn inside its band.
// The element painter leaves the graphics unclipped and a cell clips its
// picture to the cell box, so after each element and each cell the band is
// set again; nothing a row draws lands outside it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "controls/grouplist/row_painter.hpp"
#include "graphics/gfx.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/shape_paint.hpp"

namespace controls::grouplist::paint {

// GDI+ values the painters pass.
inline constexpr int kClipReplace = 0;
inline constexpr int kClipIntersect = 1;
inline constexpr int kFormatNoWrap = 0x1000;
inline constexpr int kTrimmingEllipsis = 3;
inline constexpr int kHotkeyPrefixShow = 1;
inline constexpr int kAlignNear = 0, kAlignCentre = 1, kAlignFar = 2;

// The list's text colour while it follows the skin: the complement of the
// skin's tint, which stays black, so white.
inline constexpr Colour kSkinTextColour = 0xFFFFFF;

// One row being drawn: the list, its pictures, the graphics attached to
// the back buffer and the band the row is clipped to.
struct RowContext {
  GroupList& list;
  const WindowPictures& pictures;
  graphics::GfxGraphics& g;
  Rect band;

  // Sets the band again as the only clip.
  void ClipToBand() const;
};

// The fill of a row's shape: the press colour while selected (hovered or
// not), else the hover colour while hovered; none otherwise.
std::optional<graphics::ARGB> RowFill(const GroupList& list, bool selected, bool hovered);

// ARGB of a COLORREF at `alpha` (0..255).
graphics::ARGB Argb(Colour colour, int alpha = 255);
// A rounded rectangle of corner diameter `k` (1..100) as a new path;
// filled with skin::core::FillSolid, outlined with skin::core::Outline.
graphics::GfxGraphicsPath RoundRect(double x, double y, double width, double height, int k);
void FillRect(graphics::GfxGraphics& g, double x, double y, double width, double height, graphics::ARGB colour);
void Line(graphics::GfxGraphics& g, double x1, double y1, double x2, double y2, graphics::ARGB colour);

struct TextFormat {
  int flags = 0;
  int alignment = kAlignNear;
  int line_alignment = kAlignNear;
  std::optional<int> trimming{};
  std::optional<int> hotkey_prefix{};
};
graphics::GfxStringFormat MakeFormat(const TextFormat& format);
graphics::GfxFont MakeFont(std::string_view name, float size, int style);
// Draws the text in one colour and answers the box GDI+ measures for it
// in the same layout.
FloatBox DrawMeasured(graphics::GfxGraphics& g, std::string_view text, const graphics::GfxFont& font,
                      const graphics::GfxStringFormat& format, const graphics::GfxRectF& layout, graphics::ARGB colour);
void PaintText(graphics::GfxGraphics& g, std::string_view text, const graphics::GfxFont& font,
              const graphics::GfxStringFormat& format, const graphics::GfxRectF& layout, graphics::ARGB colour);
FloatBox Measure(graphics::GfxGraphics& g, std::string_view text, const graphics::GfxFont& font,
                 const graphics::GfxStringFormat& format, const graphics::GfxRectF& layout);

// A decoded picture and its size; 0 x 0 for bytes that hold none.
struct Picture {
  graphics::GfxBitmap bitmap;
  int width = 0;
  int height = 0;
  bool ok() const { return width > 0 && height > 0; }
};
Picture LoadPicture(std::string_view bytes);

// --- the element painter -----------------------------------------------
// One element as its row hands it to the painter.
struct ElementLook {
  int x = 0, y = 0, width = 0, height = 0;
  std::string_view text;
  std::string_view icon;
  std::string_view grey_icon;
  Colour accent = 0;
  Colour text_colour = 0;
  Colour greyed_text_colour = 0;
  int alignment = 0;
  bool hover_highlight = false;
  int style = 0;
  const std::array<Bytes, 4>* pictures = nullptr;
  bool hot = false;
  bool pressed = false;
  bool greyed = false;
  bool multi_line = false;
};
// Draws one element in its style and state; leaves the graphics with no
// clip and, for every style but the picture style, default smoothing and
// pixel offset. `grid`, when given and loaded, draws a picture-style
// element's state over the whole box.
void DrawListElement(const ElementLook& element, graphics::GfxGraphics& g, skin::core::NineGridImage* grid);

// --- elements in rows and cells ----------------------------------------
// Element `element` of a header's own list, of header cell `cell`, of an
// item's own list or of item cell `cell`: docked beside its text line
// when it asks to be, then painted; the blank entry of an empty list is
// skipped. The band is set again afterwards.
void DrawGroupElement(const RowContext& row, int group, int element);
void DrawGroupCellElement(const RowContext& row, int cell, int group, int element);
void DrawItemElement(const RowContext& row, int group, int item, int element);
void DrawItemCellElement(const RowContext& row, int cell, int group, int item, int element);

// --- cells, items and headers ------------------------------------------
void DrawItemCell(const RowContext& row, int group, int item, int cell);
void DrawGroupCell(const RowContext& row, int group, int cell);
// The whole row inside its band (already the graphics' clip).
void DrawItem(const RowContext& row, int group, int item);
void DrawGroupHeader(const RowContext& row, int group);

}  // namespace controls::grouplist::paint
