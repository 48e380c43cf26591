#pragma once
// Rules of skinned combo boxes that need no window: the colours of the
// border and the default drop button, where the chevron and a drop-down
// list's text go, the keyed-out list of a simple combo box with its
// separator, and the chevron picture itself. Portable.

#include <array>
#include <cstdint>

#include "skin/core/colour.hpp"
#include "skin/core/control_paint_rules.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

// The combo box styles by their two low bits: 1 simple, 2 drop-down, 3
// drop-down list.
constexpr bool ComboKeysOutAllChildren(std::uint32_t style) { return (style & 1) != 0; }
constexpr bool ComboHasDropButton(std::uint32_t style) { return (style & 2) != 0; }
constexpr bool ComboDrawsItsText(std::uint32_t style) { return (style & 3) == 3; }

// The one-pixel border round the whole control.
constexpr Argb ComboBorderArgb(bool hovered, bool focused, ColorRef accent) {
  return hovered || focused ? ColorRefToArgb(accent, 200) : ColorRefToArgb(0, 80);
}

// The default drop button: its outline and the top and bottom colours of
// its body's gradient.
struct ComboButtonLook {
  Argb outline = 0, gradient_top = 0, gradient_bottom = 0;
  friend bool operator==(const ComboButtonLook&, const ComboButtonLook&) = default;
};
constexpr ComboButtonLook ComboButtonLookOf(bool hovered, ColorRef accent) {
  if (hovered) return {ColorRefToArgb(accent, 200), ColorRefToArgb(0xFFFFFF, 100), ColorRefToArgb(accent, 100)};
  return {ColorRefToArgb(0, 35), ColorRefToArgb(0xFFFFFF, 30), ColorRefToArgb(0xFFFFFF, 60)};
}

// The chevron (its own size) centred in the button rectangle, halves kept.
RectF ComboArrowRect(const Rect& button, int image_width, int image_height);
// Where a drop-down list's text is laid out in a w x h control.
RectF ComboTextLayout(int width, int height);

// A simple combo box's list, in the combo's window coordinates: keyed out
// two pixels inside its rectangle, under a separator line one pixel above it.
EdgeRect ComboListKeyArea(const EdgeRect& list);
struct LineF {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const LineF&, const LineF&) = default;
};
LineF ComboListSeparator(const EdgeRect& list);

// The drop-button chevron: 14 x 14 pixels, two pixels thick and five rows
// high in RGB (152, 193, 214), on a transparent ground; row-major ARGB.
inline constexpr int kComboArrowSize = 14;
using ComboArrowPixels = std::array<Argb, kComboArrowSize * kComboArrowSize>;
const ComboArrowPixels& ComboDropArrowPixels();

}  // namespace skin::core
