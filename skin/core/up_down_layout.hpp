#pragma once
// Geometry and looks of a skinned up-down control: two rounded gradient
// buttons side by side (UDS_HORZ) or one above the other, each with its
// chevron, over a translucent body; the button under the mouse is drawn
// active (hot, or pressed while the mouse is over it). Portable: no window
// code. Real to whole conversions truncate toward zero.

#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

enum class UpDownButton : int { kFirst = 0, kSecond = 1 };  // up or left; down or right

// The button a control-relative position lies over: the second once past
// the middle (the middle row or column itself is the first's).
UpDownButton HitTestUpDownButton(bool horizontal, int width, int height, int x, int y);

struct UpDownButtonShape {
  RectF shape;  // corner 3
  graphics::GfxPointF from, to;
  graphics::GfxPointF glyph;  // the glyph's top-left, not rounded
};
struct UpDownShapes {
  RectF body;  // corner 3
  UpDownButtonShape first, second;
};
UpDownShapes LayOutUpDown(bool horizontal, int width, int height, int glyph_width, int glyph_height);

struct UpDownButtonLook {
  graphics::ARGB pen, from, to;
  friend bool operator==(const UpDownButtonLook&, const UpDownButtonLook&) = default;
};
// A button is active while the mouse is over the control (hover) and it is
// the button under it; a press shows only then.
UpDownButtonLook LookOfUpDownButton(UpDownButton button, bool horizontal, bool hover, bool pressed, UpDownButton hot,
                                    ColorRef accent);

}  // namespace skin::core
