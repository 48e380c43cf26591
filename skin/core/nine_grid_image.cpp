/*
 * Keeps each state picture as its encoded bytes beside the cut worked out from them at load time.
 * Draw decodes those bytes again on each call and pairs the stored cut with the current draw
 * rectangle. It does not look at the loaded flag, so callers have to test that themselves.
 */
#include "skin/core/nine_grid_image.hpp"

#include <utility>

namespace skin::core {

using graphics::GfxBitmap;

NineGridImage::StatePicture NineGridImage::CutPicture(std::string bytes) {
  StatePicture state;
  GfxBitmap bitmap;
  int width = 0, height = 0;
  if (bitmap.FromBytes(bytes)) {
    width = static_cast<int>(bitmap.GetWidth());
    height = static_cast<int>(bitmap.GetHeight());
  }
  // After a failed decode this runs with 0 x 0, and the bytes are kept all the same; Draw then
  // fails on them again and returns false.
  state.cut = CutNineGrid(width, height, [&bitmap](int x, int y) { return bitmap.GetPixel(x, y) == kGuideArgb; });
  state.picture = std::move(bytes);
  return state;
}

void NineGridImage::Load(std::string normal, std::optional<std::string> hover, std::optional<std::string> focus,
                         std::optional<std::string> disabled, std::optional<int> corner_radius,
                         std::optional<int> inset) {
  loaded_ = false;
  corner_radius_ = corner_radius.value_or(10);
  inset_ = inset.value_or(3);
  states_[Index(NineGridState::kNormal)] = CutPicture(std::move(normal));
  std::optional<std::string>* others[] = {&hover, &focus, &disabled};
  for (std::size_t i = 0; i < 3; ++i) {
    // Slot 0 must already be cut here, because a missing state copies both its bytes and its cut.
    // The list order matches the enum: hover is i = 0 and lands in slot 1.
    states_[i + 1] = others[i]->has_value() ? CutPicture(std::move(**others[i])) : states_[0];
  }
  loaded_ = true;
}

PictureSize NineGridImage::Size(NineGridState state) const {
  const NineGridCut& cut = Cut(state);
  return {cut.width, cut.height};
}

bool NineGridImage::Draw(graphics::GfxGraphics& target, NineGridState state) const {
  const StatePicture& source = states_[Index(state)];
  if (source.picture.empty()) return false;
  GfxBitmap bitmap;
  if (!bitmap.FromBytes(source.picture)) return false;
  const auto destinations = NineGridDestinations(source.cut, draw_.x, draw_.y, draw_.width, draw_.height);
  if (source.cut.whole) {
    const RectF& to = destinations[kTopLeft];
    return target.DrawImageRect(bitmap, to.x, to.y, to.width, to.height);
  }
  bool drew = false;
  for (int i = 0; i < kPartCount; ++i) {
    const RectF& from = source.cut.parts[i];
    const RectF& to = destinations[i];
    if (!PartDrawn(from) || to.width <= 0 || to.height <= 0) continue;
    GfxBitmap part;
    if (!bitmap.CloneArea({from.x, from.y, from.width, from.height}, graphics::kPixelFormat32bppARGB, part)) continue;
    const bool corner = i <= kBottomRight;
    if (corner) {
      drew |= target.DrawImageRect(part, to.x, to.y, to.width, to.height);
      continue;
    }
    graphics::GfxTextureBrush tiles;
    if (!tiles.Create(part, 0)) continue;
    // Moves the tile origin to the part's own corner, so that the pattern starts with a full tile
    // there and not at the target's origin.
    tiles.GdipTranslateTextureTransform(to.x, to.y, 0);
    drew |= target.FillRectangle(tiles, to.x, to.y, to.width, to.height);
  }
  return drew;
}

}  // namespace skin::core
