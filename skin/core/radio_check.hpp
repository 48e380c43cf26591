#pragma once
// The radio buttons and check boxes of skinned windows, drawn on the
// caller's graphics (the memory DC of the pseudo-transparent paint):
//  - the vector-drawn radio button: a white circle with a soft shade, a
//    glow in the accent colour under the mouse, a dark outline with a white
//    inner ring, and a dot in the accent colour when checked;
//  - the glyph check box: cells of the glyph strip's image list
//    (controls/pictures/image_list.hpp), which cells it is drawn from in
//    each look and frame of its click animation, and the animation's
//    frames and pauses.
// Both draw their text beside the mark.

#include <array>
#include <string>
#include <string_view>

#include "controls/pictures/image_list.hpp"
#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"

namespace skin::core {

// The look of a button in a paint, from the owner-draw state bits (1
// selected, 4 disabled, 64 hot; focus ignored) and the control's check
// state (only BST_CHECKED counts as checked).
struct ButtonLook {
  bool hover = false, pressed = false, disabled = false, checked = false;
};
constexpr ButtonLook DecodeButtonState(unsigned state, int check_state) {
  ButtonLook look;
  look.disabled = (state & 4) != 0;
  look.hover = !look.disabled && (state & 64) != 0;
  look.pressed = look.hover && (state & 1) != 0;
  look.checked = check_state == 1;
  return look;
}

struct ControlText {
  std::string text;
  std::string font_name = "宋体";
  float font_size = 12;
  int font_style = 0;
  ColorRef color = 0;
};

inline constexpr ColorRef kDisabledTextColor = 0x606060;

// The text of a radio button or check box in its layout rectangle: one
// line, left-aligned, centred vertically, the font size in pixels.
void DrawButtonCaption(graphics::GfxGraphics& g, const ControlText& text, ColorRef color,
                       const graphics::GfxRectF& layout);

void DrawRadioButton(graphics::GfxGraphics& g, float left, float top, float width, float height, const ButtonLook& look,
                     const ControlText& text, ColorRef accent);

// The cells of the check-box glyph strip, as the image list numbers them.
enum CheckBoxGlyph : int {
  kGlyphNone = 0,
  kGlyphLargeMark = 1,
  kGlyphHoverBox = 2,
  kGlyphMark = 3,
  kGlyphSmallMark = 4,  // the mark again, drawn scaled down
  kGlyphBox = 5,
  kGlyphDisabledBox = 6,
};
inline constexpr float kGlyphCellWidth = 21;

// A frame of the click animation: none, or frame 0, 1, 3 or 4.
struct CheckBoxFrame {
  bool animating = false;
  int frame = 0;
};

// What a check box draws: the box, then (kGlyphNone: nothing) a mark over
// it at `mark_scale` of its size, centred on its cell.
struct CheckBoxPlan {
  CheckBoxGlyph box = kGlyphBox;
  CheckBoxGlyph mark = kGlyphNone;
  float mark_scale = 1;
  friend bool operator==(const CheckBoxPlan&, const CheckBoxPlan&) = default;
};
CheckBoxPlan PlanCheckBox(const ButtonLook& look, const CheckBoxFrame& frame = {});

// The click animation, played before the click changes the check: a
// checked box shrinks its mark to nothing, an unchecked one grows a mark
// that overshoots and settles. Four frames, a pause (ms) after each but
// the last.
struct ClickAnimation {
  std::array<int, 4> frames;
  std::array<int, 3> pauses_ms;
  friend bool operator==(const ClickAnimation&, const ClickAnimation&) = default;
};
constexpr ClickAnimation CheckBoxClickAnimation(bool checked_before) {
  return checked_before ? ClickAnimation{{1, 3, 4, 0}, {50, 45, 30}} : ClickAnimation{{4, 3, 1, 3}, {50, 45, 40}};
}

// Draws a glyph check box into the rectangle (left, top, width, height):
// its cells from `glyphs`, each at its natural size against the left edge
// and centred vertically, the text after the glyph.
void DrawGlyphCheckBox(graphics::GfxGraphics& g, float left, float top, float width, float height,
                       const ButtonLook& look, const CheckBoxFrame& frame, const ControlText& text,
                       const controls::ImageList& glyphs);

}  // namespace skin::core
