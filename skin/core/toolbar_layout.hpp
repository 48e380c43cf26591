#pragma once
// Rules of skinned toolbar buttons that need no window: which fill a button
// gets, where its icon goes and whether it is greyed, its separator lines,
// the caption's colour, layout and length, and the greying of an icon's
// pixels. Portable: button states and styles travel as the toolbar's numbers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/core/colour.hpp"
#include "skin/core/combo_layout.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

// Button states (TBSTATE_*) and the style values the painter tells apart.
inline constexpr std::uint8_t kToolbarChecked = 0x01, kToolbarPressed = 0x02, kToolbarEnabled = 0x04,
                              kToolbarHidden = 0x08, kToolbarIndeterminate = 0x10;
inline constexpr std::uint8_t kToolbarSeparator = 0x01, kToolbarDropDown = 0x08, kToolbarWholeDropDown = 0x80;

// Pressed before checked before hot.
enum class ToolbarFill { kNone, kPressed, kChecked, kHot };
ToolbarFill ToolbarFillOf(std::uint8_t state, bool hot);

// The icon's top-left corner for a w x h button at (x, y) with an iw x ih
// icon, and whether it is drawn greyed; nullopt for a style that shows no
// icon (anything but a plain, check, check-group or drop-down button).
struct ToolbarIconPlace {
  int x = 0, y = 0;
  bool greyed = false;
  friend bool operator==(const ToolbarIconPlace&, const ToolbarIconPlace&) = default;
};
std::optional<ToolbarIconPlace> ToolbarIconPlaceOf(std::uint8_t style, std::uint8_t state, bool list_mode,
                                                   const Rect& button, int icon_width, int icon_height);

// A separator's two lines: a dark one and a light one a pixel below (a
// wrapped toolbar's horizontal separator) or to the right.
struct ToolbarSeparatorLines {
  LineF dark, light;
  friend bool operator==(const ToolbarSeparatorLines&, const ToolbarSeparatorLines&) = default;
};
ToolbarSeparatorLines ToolbarSeparatorLinesOf(const Rect& button, int index, int client_right);

// The caption: its colour, and its layout rectangle (12 pixels kept for a
// drop-down arrow).
ColorRef ToolbarCaptionColor(std::uint8_t state, ColorRef text_color);
RectF ToolbarCaptionLayout(std::uint8_t style, bool list_mode, const Rect& button, int icon_width, int icon_height);

// A caption longer than the button-text buffer (255 bytes and its
// terminator) is cut at a whole GBK character.
inline constexpr std::size_t kToolbarTextCapacity = 256;
std::string ToolbarCaption(std::string_view gbk);

// The drop-down arrow beside a drop-down button's icon: 7 x 5 pixels, a
// dark grey downward triangle (7, 5, 3 and 1 pixels wide under a clear top
// row) on a transparent ground; row-major ARGB.
inline constexpr int kToolbarArrowWidth = 7, kToolbarArrowHeight = 5;
using ToolbarArrowPixels = std::array<Argb, kToolbarArrowWidth * kToolbarArrowHeight>;
const ToolbarArrowPixels& ToolbarDropArrowPixels();
// Where it goes in a drop-down button.
RectF ToolbarArrowRect(const Rect& button);

// One pixel of a greyed icon: black and the greys (white included) become
// 0, which the copy leaves out; any other colour its mean grey, a little
// redder for an indeterminate button (never past 255).
ColorRef GreyedIconPixel(ColorRef pixel, bool indeterminate);

}  // namespace skin::core
