#pragma once
// The animated push button, the look every plain push button of a skinned
// window gets: a translucent white body over the background behind it, a
// vertical gradient, and per state an outline or the states of a nine-grid
// picture (the button's own, else its window's); an inner highlight while
// pressed; the caption, plain or glowing. Draws on the caller's graphics
// (the memory DC of the pseudo-transparent paint); the hover look is faded
// in by the caller.

#include <optional>

#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/layout.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/radio_check.hpp"

namespace skin::core {

// Which look a paint takes from the owner-draw state bits (1 selected,
// 4 disabled, 16 focus, 64 hot): disabled wins over everything and is never
// pressed; hover wins over focus; a disabled button under the mouse still
// fades its picture in.
struct AnimatedButtonLook {
  bool disabled = false, hover = false, focus = false, pressed = false;
  bool fade = false;
  friend bool operator==(const AnimatedButtonLook&, const AnimatedButtonLook&) = default;
};
constexpr AnimatedButtonLook DecodeAnimatedButtonState(unsigned state) {
  AnimatedButtonLook look;
  look.disabled = (state & 4) != 0;
  look.hover = !look.disabled && (state & 64) != 0;
  look.focus = !look.disabled && !look.hover && (state & 16) != 0;
  look.pressed = !look.disabled && (state & 1) != 0;
  look.fade = (state & 64) != 0;
  return look;
}

// The rounded shapes of a w x h button at (l, t): the picture's inner clip
// (picture only), the body, the outline of the base and the disabled look,
// the pressed highlight, and the caption's layout.
struct AnimatedButtonGeometry {
  std::optional<RectF> inset_clip;  // with a picture: its inner area, the clip of the state looks
  int inset_radius = 0;
  RectF body;
  int body_radius = 5;
  RectF outline;  // the base without a picture and the disabled look, corner 5
  RectF pressed;  // corner 5
  RectF caption;
  RectF glow_caption;
  friend bool operator==(const AnimatedButtonGeometry&, const AnimatedButtonGeometry&) = default;
};
// `picture`: the inset and corner size of the picture drawn, none without one.
struct PictureMetrics {
  int inset = 3, corner_radius = 10;
};
AnimatedButtonGeometry LayOutAnimatedButton(int left, int top, int width, int height,
                                            std::optional<PictureMetrics> picture);

struct AnimatedButtonStyle {
  NineGridImage* picture = nullptr;  // loaded: the button's own, else its window's; none: outlines
  std::optional<ColorRef> glow_color;
  ColorRef disabled_text_color = kDisabledTextColor;  // the caption of a disabled button without glow
  ColorRef accent = 0xDDCA22;
};

// Draws the button on `g`; `text.color` is the caption colour.
void DrawAnimatedButton(graphics::GfxGraphics& g, int left, int top, int width, int height, unsigned state,
                        const AnimatedButtonStyle& style, const ControlText& text);

// Draws the path `count` times with pens of width 1 to `count` in the colour:
// a soft glow along it.
void DrawPathGlow(graphics::GfxGraphics& g, const graphics::GfxGraphicsPath& path, int count, ColorRef color,
                  int alpha);

}  // namespace skin::core
