/*
 * Splits an up-down control into two equal buttons: one function tells which half a point lies in,
 * one places the shapes, gradient ends and glyphs, and one picks a button's colours. All three
 * depend only on their arguments.
 */
#include "skin/core/up_down_layout.hpp"

namespace skin::core {

namespace {

float F(int v) { return static_cast<float>(v); }
graphics::ARGB C(ColorRef color, int alpha) { return ColorRefToArgb(color, static_cast<std::uint8_t>(alpha)); }

}  // namespace

UpDownButton HitTestUpDownButton(bool horizontal, int width, int height, int x, int y) {
  return (horizontal ? x > width / 2 : y > height / 2) ? UpDownButton::kSecond : UpDownButton::kFirst;
}

UpDownShapes LayOutUpDown(bool horizontal, int w, int h, int iw, int ih) {
  // Whole division drops an odd pixel: at height 21 both buttons are 10 high.
  const int bw = horizontal ? w / 2 : w, bh = horizontal ? h : h / 2;
  const float fbw = F(bw), fbh = F(bh);
  UpDownShapes s;
  s.body = {0, 0, F(w - 1), F(h - 1)};
  // A glyph larger than its button gets a negative offset, (10 - 14) / 2 = -2, and overhangs both
  // sides equally.
  const float gx = (fbw - F(iw)) / 2, gy = (fbh - F(ih)) / 2;
  s.first = {{0, 0, fbw - 1, fbh - 1},
             {0, 0},
             horizontal ? graphics::GfxPointF{fbw - 1, 0} : graphics::GfxPointF{0, fbh - 1},
             {gx, gy}};
  if (horizontal) {
    s.second = {{fbw, 0, fbw - 1, fbh - 1}, {fbw - 1, 0}, {F(w), 0}, {fbw + gx, gy}};
  } else {
    s.second = {{0, fbh, fbw - 1, fbh - 1}, {0, fbh}, {0, F(h)}, {gx, fbh + gy}};
  }
  return s;
}

UpDownButtonLook LookOfUpDownButton(UpDownButton button, bool horizontal, bool hover, bool pressed, UpDownButton hot,
                                    ColorRef accent) {
  constexpr ColorRef kWhite = 0xFFFFFF, kBlack = 0;
  // Matching hot is not enough: without hover even a pressed button falls through to the idle
  // look.
  if (hover && button == hot) {
    if (pressed) return {C(accent, 200), C(accent, 100), C(kWhite, 150)};
    return {C(accent, 200), C(kWhite, 100), C(accent, 150)};
  }
  const bool upper = button == UpDownButton::kFirst && !horizontal;
  return {C(kBlack, 100), C(kWhite, upper ? 60 : 20), C(accent, 100)};
}

}  // namespace skin::core
