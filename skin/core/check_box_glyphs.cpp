/*
 * Cuts a picture strip into cells and draws a check box from them. SkinImageList keeps the cells
 * as PNG bytes under 1-based numbers, PlanCheckBox turns the look and animation frame into a box
 * and a mark number, and DrawGlyphCheckBox fetches and draws those cells before the text. The
 * CheckBoxGlyph values are the cell numbers themselves, so the strip's cell order must match the
 * enum.
 */
#include "skin/core/check_box_glyphs.hpp"

#include "skin/core/layout.hpp"

namespace skin::core {

using namespace graphics;

std::vector<StripCell> CutAtSeparators(std::span<const Argb> row, ColorRef separator) {
  std::vector<StripCell> cells;
  int start = 0;
  const int width = static_cast<int>(row.size());
  // Runs one past the last pixel so that the row's end closes the last cell as a separator would.
  // With S for a separator, the row S a a S S b gives {1, 2} and {5, 1}; the x > start test drops
  // the empty piece between the two adjacent separators.
  for (int x = 0; x <= width; ++x) {
    if (x < width && ArgbToColorRef(row[static_cast<std::size_t>(x)]) != (separator & 0xFFFFFF)) continue;
    if (x > start) cells.push_back({start, x - start});
    start = x + 1;
  }
  return cells;
}

int SkinImageList::Clear(std::string_view strip, std::optional<ColorRef> separator) {
  // The old cells go before the new strip is decoded, so a strip that fails leaves an empty list
  // rather than the previous pictures.
  images_.clear();
  separator_ = separator.value_or(kStripSeparatorColor);
  GfxBitmap picture;
  if (!picture.FromBytes(strip)) return 0;
  const int width = static_cast<int>(picture.GetWidth()), height = static_cast<int>(picture.GetHeight());
  // Row 2 is read below, so the picture needs at least three rows.
  if (width <= 0 || height < 3) return 0;
  std::vector<Argb> row(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = picture.GetPixel(x, 2);
  for (const StripCell& cell : CutAtSeparators(row, separator_)) {
    GfxBitmap piece;
    const GfxRectF area{static_cast<float>(cell.x), 0, static_cast<float>(cell.width), static_cast<float>(height)};
    std::string bytes;
    if (picture.CloneArea(area, kPixelFormat32bppARGB, piece)) bytes = piece.SaveToBytes(kImageFormatPng);
    images_.push_back(std::move(bytes));  // a cell that failed stays empty: the numbering holds
  }
  return Count();
}

std::string SkinImageList::GetImageBytes(int index) const {
  // Numbers start at 1, so kGlyphNone (0) can't name a cell.
  if (index < 1 || index > Count()) return {};
  return images_[static_cast<std::size_t>(index) - 1];
}

CheckBoxPlan PlanCheckBox(const ButtonLook& look, const CheckBoxFrame& frame) {
  // During the animation only look.checked still counts; hover and disabled are ignored. The frame
  // number is used directly as the mark's cell number, so frame 0 draws the box without a mark.
  if (frame.animating) {
    CheckBoxPlan plan{.box = kGlyphBox, .mark = static_cast<CheckBoxGlyph>(frame.frame)};
    if (frame.frame == kGlyphSmallMark) plan.mark_scale = look.checked ? 0.6f : 0.5f;
    return plan;
  }
  CheckBoxPlan plan;
  // Disabled is tested first and wins over hover.
  plan.box = look.disabled ? kGlyphDisabledBox : look.hover ? kGlyphHoverBox : kGlyphBox;
  if (look.checked) plan.mark = kGlyphMark;
  return plan;
}

namespace {

// Draws a cell of the list; its width, or nothing when it does not load.
std::optional<float> DrawCell(GfxGraphics& g, const SkinImageList& glyphs, int index, float left, float top,
                              float height, float scale) {
  if (index == kGlyphNone) return std::nullopt;
  GfxImage image;
  if (!image.LoadFromBytes(glyphs.GetImageBytes(index))) return std::nullopt;
  const float w = static_cast<float>(image.GetWidth()), h = static_cast<float>(image.GetHeight());
  const RectF place = CheckGlyphPlace(left, top, height, w, h, scale);
  g.DrawImageRect(image, place.x, place.y, place.width, place.height);
  // The natural width, not the scaled one, so a mark shrunk to 0.5 doesn't pull the text to the
  // left.
  return w;
}

}  // namespace

void DrawGlyphCheckBox(GfxGraphics& g, float left, float top, float width, float height, const ButtonLook& look,
                       const CheckBoxFrame& frame, const ControlText& text, const SkinImageList& glyphs) {
  g.SetClipRect(left, top, width + 1, height + 1);
  const CheckBoxPlan plan = PlanCheckBox(look, frame);
  // The text follows the last cell drawn; a strip that failed to load
  // still leaves the text where a cell would end.
  float glyph_width = kGlyphCellWidth;
  if (auto w = DrawCell(g, glyphs, plan.box, left, top, height, 1)) glyph_width = *w;
  // Drawn after the box to lie over it; its width, when it loads, replaces the box's for placing
  // the text.
  if (auto w = DrawCell(g, glyphs, plan.mark, left, top, height, plan.mark_scale)) glyph_width = *w;
  g.SetClipRect(left, top, width + 1, height + 1);
  DrawButtonCaption(g, text, text.color, {CheckBoxTextX(left, glyph_width), top + 2, width, height + 1});
}

}  // namespace skin::core
