/*
 * Computes the rectangles, points and alphas for painting a skinned form from plain sizes and
 * flags. Each public function returns a filled struct, keeps no state and needs no other one
 * called first. Picture placement works in floating point throughout, while status items, title
 * and buttons are worked out in whole pixels and converted at the end.
 */
#include "skin/core/form_paint_rules.hpp"

#include <algorithm>

namespace skin::core {

namespace {

// Brace initialisation refuses an int variable for a float member, so whole coordinates pass
// through here.
float F(int v) { return static_cast<float>(v); }

}  // namespace

RoundedRegion RoundedWindowRegion(int client_width, int client_height) {
  return {{0, 0, client_width + 1, client_height + 1}, 5, 5};
}

BackgroundPlace PlaceBackgroundPicture(int mode, int client_width, int client_height, int picture_width,
                                       int picture_height) {
  const float W = F(client_width), H = F(client_height), w = F(picture_width), h = F(picture_height);
  const float centre_x = (W - w) / 2, middle_y = (H - h) / 2;
  // Keeps the picture's own size, so the modes using it move the picture without stretching it;
  // mode 3 builds its rectangle from the client size instead.
  auto into = [&](float x, float y) { return BackgroundPlace{PicturePlacement::kIntoRect, {x, y, w, h}}; };
  switch (mode) {
    case 0:
      return {PicturePlacement::kAtPoint, {0, 0, w, h}};
    case 1:
      return {PicturePlacement::kAtPoint, {W - w, 0, w, h}};
    case 2:
      return into(centre_x, middle_y);
    case 3:
      return {PicturePlacement::kIntoRect, {0, 0, W, H}};
    case 4:
      return {PicturePlacement::kBand, {0, 0, W, h}};
    case 5:
      return into(0, H - h);
    case 6:
      return into(W - w, H - h);
    case 7:
      return into(centre_x, H - h);
    case 8:
      return into(W - w, middle_y);
    case 9:
      return into(centre_x, 0);
    case 10:
      return into(0, middle_y);
    default:
      return {};
  }
}

FormTint FormTintOf(std::optional<ColorRef> color, int alpha, bool below_caption, int client_width, int client_height,
                    int caption_height) {
  FormTint tint;
  // The presence test must come first, since it guards the dereference. Zero passes as a tint
  // here, though the gradient below treats it like no tint.
  tint.drawn = color.has_value() && *color <= 0xFFFFFF;
  tint.color = tint.drawn ? *color : 0;
  // Compares the whole int, while the next line keeps the low byte: 300 gives alpha 44 and 511
  // gives 255, yet neither is opaque.
  tint.opaque = alpha == 255;
  tint.alpha = static_cast<std::uint8_t>(alpha & 0xFF);
  tint.area = below_caption ? Rect{0, caption_height, client_width, client_height - caption_height}
                            : Rect{0, 0, client_width, client_height};
  tint.gradient = below_caption;
  if (tint.drawn && tint.color > 0) {
    // A colour of its own: the caption darkens into it from a fifth of its alpha.
    tint.gradient_top = ColorRefToArgb(tint.color, static_cast<std::uint8_t>(static_cast<int>(0.2 * alpha) & 0xFF));
    tint.gradient_bottom = ColorRefToArgb(tint.color, tint.alpha);
  } else {
    // No tint, or black: a white sheen that fades out at the caption's lower edge.
    tint.gradient_top = ColorRefToArgb(0xFFFFFF, 150);
    tint.gradient_bottom = ColorRefToArgb(0xFFFFFF, 0);
  }
  return tint;
}

StatusItemPlace PlaceStatusItem(const Rect& cell, int bar_height, std::optional<int> icon_width,
                                std::optional<int> icon_height) {
  const int x = cell.x, y = cell.y, w = cell.width, h = bar_height;
  StatusItemPlace place;
  place.sheen = {F(x), F(y + 1), F(w), F(h - 1)};
  place.sheen_from = {F(x), F(y)};
  place.sheen_to = {F(x), F(y + h)};
  // Both sizes are needed; an item with just one of them is laid out as having no icon.
  if (!icon_width || !icon_height) {
    place.text = {F(x + 3), F(y + 2), F(w - 3), F(h)};
    return place;
  }
  int iw = *icon_width, ih = *icon_height;
  // Only the height decides, but both sides change: a 30 x 18 icon in an 18-pixel bar becomes 12 x
  // 12, from 12.6 cut down.
  if (ih >= bar_height) iw = ih = static_cast<int>(0.7 * bar_height);
  place.icon = RectF{F(x + 2), F(y + (h - ih) / 2), F(iw), F(ih)};
  place.text = {F(x + iw + 5), F(y + 2), F(w - iw - 5), F(h)};
  return place;
}

CaptionTitlePlace PlaceCaptionTitle(int frame_width, int client_width, int strip_width, bool hide_icon,
                                    int cache_height) {
  const int f = frame_width;
  // With client 400, strip 95 and frame 3 this is 400 - 95 - 10 - 6 = 289. A strip wider than the
  // window would make it negative, hence the floor.
  const int box_width = std::max(0, client_width - strip_width - 10 - 2 * f);
  constexpr int kBoxHeight = 42;
  CaptionTitlePlace place;
  place.icon = {F(f + 6), F(f + 3)};
  place.title = {F(hide_icon ? f + 6 - 3 : f + 6 + 18), F(f + 4), F(box_width), F(kBoxHeight)};
  // The box is higher than the caption band; the cache holds only the band.
  place.wiped = {f + 6, f + 1, f + 6 + box_width, std::min(f + 1 + kBoxHeight, std::max(cache_height, f + 1))};
  // Starts one row above the wipe and keeps all 42 rows, whereas the wipe's bottom is held to the
  // cache but never rises above its own top.
  place.copied = {f + 6, f, box_width, kBoxHeight};
  return place;
}

CaptionButtonPlace PlaceCaptionButton(const Rect& bounds, int strip_top, int width, int height) {
  CaptionButtonPlace place;
  const int x = bounds.x - 1, y = strip_top + 1, w = width, h = height;
  place.button = {x, y, w, h};
  // The hover wipe takes its top from the bounds, the pressed wipe from the strip. It also reaches
  // one column past the button on both sides.
  const int hover_y = bounds.y;
  place.hover_wipe = {x - 1, hover_y, x - 1 + w + 2, hover_y + h + 1};
  place.pressed_wipe = {x, y, x + w, y + h};
  place.gloss = {F(x - 1), F(y), F(w + 1), F(h - 1)};
  place.highlight_height = static_cast<int>(0.8 * h);
  return place;
}

CaptionSeparator CaptionSeparatorAt(const Rect& bounds, const CaptionStrip& strip, bool first_button) {
  // One column left of the button, which is the hover wipe's first column, so that wipe covers the
  // separator too.
  const float x = F(bounds.x - 2);
  return {x,
          F(strip.top + 1),
          F(strip.top + strip.height - 4),
          F(strip.top),
          F(strip.top + strip.height - 3),
          first_button ? 100 : 60};
}

}  // namespace skin::core
