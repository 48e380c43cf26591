#pragma once
// Rules of skinned edit boxes that need no window: which border an edit box
// has, the colour its frame ring and client area are washed with, and the
// border lines of its idle, focused and hovered looks (where its client
// area lies: control_paint_rules.hpp). Portable: styles travel as numbers.

#include <cstdint>
#include <vector>

#include "skin/core/colour.hpp"
#include "skin/core/control_paint_rules.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

// 0 no border, 1 a plain border (WS_BORDER), 2 a sunken or raised edge.
enum class EditBorderKind : int { kNone = 0, kPlain = 1, kEdge = 2 };
EditBorderKind EditBorderKindOf(std::uint32_t style, std::uint32_t ex_style);

// The colour properties of a control ("Zqk_Szqk", "Zqk_bjs", "Zqk_bjstmd",
// "Kj_bjys", "Kj_bjystmd"; absent ones read 0).
struct FrameColourProperties {
  int custom = 0;
  ColorRef custom_color = 0;
  int custom_alpha = 0;
  ColorRef color = 0;
  int alpha = 0;
};
// The wash of a control's frame and client area: its custom colour when it
// has one, else its own colour; white at `default_alpha` when it has
// neither colour nor alpha. Alphas keep their low byte.
Argb ControlFrameArgb(const FrameColourProperties& properties, int default_alpha);

// One border rectangle, drawn with a one-pixel pen.
struct BorderLine {
  RectF rect;
  Argb color = 0;
  friend bool operator==(const BorderLine&, const BorderLine&) = default;
};
// The border of a w x h edit box in its window coordinates: the three-line
// hover look for an edge border, else one line in the accent (focused) or
// faint black; nothing without a border.
std::vector<BorderLine> EditBorderLines(EditBorderKind kind, bool focused, bool hovered, int width, int height,
                                        ColorRef accent);

}  // namespace skin::core
