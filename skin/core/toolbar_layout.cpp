/*
 * Decides how a toolbar button looks from its style, state bits and rectangle: fill, icon place,
 * separator lines, caption colour and area, and the drop-down arrow. The functions are independent
 * and draw nothing; they hand back values for a painter. Icon and caption agree only if both get
 * the same rectangle, icon size and list mode. The one thing kept between calls is the arrow
 * bitmap, built on first use.
 */
#include "skin/core/toolbar_layout.hpp"

#include <algorithm>

#include "platform/text/gbk.hpp"

namespace skin::core {

// Pressed beats checked, and both beat hot.
ToolbarFill ToolbarFillOf(std::uint8_t state, bool hot) {
  if (state & kToolbarPressed) return ToolbarFill::kPressed;
  if (state & kToolbarChecked) return ToolbarFill::kChecked;
  return hot ? ToolbarFill::kHot : ToolbarFill::kNone;
}

std::optional<ToolbarIconPlace> ToolbarIconPlaceOf(std::uint8_t style, std::uint8_t state, bool list_mode,
                                                   const Rect& b, int iw, int ih) {
  const bool plain = style == 0 || style == 2 || style == 6;
  const bool drop = style == kToolbarDropDown || style == kToolbarWholeDropDown;
  if (!plain && !drop) return std::nullopt;
  // A whole-drop-down button is greyed only when its state is exactly 0 or exactly indeterminate;
  // for the other styles the indeterminate bit, or a missing enabled bit, is enough.
  const bool greyed = style == kToolbarWholeDropDown
                          ? state == 0 || state == kToolbarIndeterminate
                          : (state & kToolbarIndeterminate) != 0 || (state & kToolbarEnabled) == 0;
  if (list_mode) return ToolbarIconPlace{b.x + 2, b.y + (b.height - ih) / 2, greyed};
  // An enabled drop-down button leaves room for its arrow.
  const int room = drop && !greyed ? 10 : 0;
  // With width 40 and an icon 16 wide, the icon starts 7 pixels in when room is 10, and 12 when it
  // is 0.
  return ToolbarIconPlace{b.x + (b.width - iw - room) / 2, b.y + 2, greyed};
}

ToolbarSeparatorLines ToolbarSeparatorLinesOf(const Rect& b, int index, int client_right) {
  const float x = static_cast<float>(b.x), y = static_cast<float>(b.y);
  // A separator near the left edge that is not the first button gets horizontal lines across the
  // toolbar; others get a vertical pair around their middle, at x + 3 and x + 4 for width 8.
  if (b.x < 10 && index > 0) {
    const float line_y = y + static_cast<float>(b.height - 5), right = x + static_cast<float>(client_right - 6);
    return {{x + 3, line_y, right, line_y}, {x + 3, line_y + 1, right, line_y + 1}};
  }
  const float line_x = x + static_cast<float>(b.width - 2) / 2.0f, bottom = y + static_cast<float>(b.height - 3);
  return {{line_x, y + 3, line_x, bottom}, {line_x + 1, y + 3, line_x + 1, bottom}};
}

ColorRef ToolbarCaptionColor(std::uint8_t state, ColorRef text_color) {
  if (state & kToolbarIndeterminate) return 0x808080;
  return state & kToolbarEnabled ? text_color : 0x808080;
}

RectF ToolbarCaptionLayout(std::uint8_t style, bool list_mode, const Rect& b, int iw, int ih) {
  // Unlike the icon's room, these 12 pixels are kept for a greyed button too.
  const int d = style == kToolbarDropDown || style == kToolbarWholeDropDown ? 12 : 0;
  if (list_mode) {
    return {static_cast<float>(b.x + iw), static_cast<float>(b.y + 2), static_cast<float>(b.width - iw - d),
            static_cast<float>(b.height)};
  }
  return {static_cast<float>(b.x), static_cast<float>(b.y + ih), static_cast<float>(b.width - d),
          static_cast<float>(b.height - ih)};
}

std::string ToolbarCaption(std::string_view gbk) {
  return std::string(text::GbkCutBytes(gbk, kToolbarTextCapacity - 1));
}

const ToolbarArrowPixels& ToolbarDropArrowPixels() {
  static const ToolbarArrowPixels pixels = [] {
    ToolbarArrowPixels p{};
    const Argb ink = ColorRefToArgb(MakeColorRef(64, 64, 64));
    // Row 0 stays clear; starting there would write at x = -1. Row 1 spans the full width and each
    // later row loses a pixel at both ends, so the arrow points down.
    for (int row = 1; row < kToolbarArrowHeight; ++row) {
      for (int x = row - 1; x <= kToolbarArrowWidth - row; ++x) p[row * kToolbarArrowWidth + x] = ink;
    }
    return p;
  }();
  return pixels;
}

RectF ToolbarArrowRect(const Rect& b) {
  return {static_cast<float>(b.x + b.width - 8),
          static_cast<float>(b.y) + static_cast<float>(b.height - kToolbarArrowHeight) / 2.0f,
          static_cast<float>(kToolbarArrowWidth), static_cast<float>(kToolbarArrowHeight)};
}

ColorRef GreyedIconPixel(ColorRef c, bool indeterminate) {
  c &= 0xFFFFFF;
  const int b = static_cast<int>(c / 65536), g = static_cast<int>((c % 65536) / 256), r = static_cast<int>(c % 256);
  // Equal components, white included, give 0, so only coloured pixels are averaged.
  if (c == 0 || (b == g && g == r)) return 0;
  const int t = (b + g + r) / 3;
  // Red 255 alone averages to 85, giving 105, 85, 85 when indeterminate. The cap keeps a bright
  // average plus 20 within a byte.
  return MakeColorRef(std::min(indeterminate ? t + 20 : t, 255), t, t);
}

}  // namespace skin::core
