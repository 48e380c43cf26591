/*
 * Places the arrow, text, list area and separator of a skinned combo box by arithmetic on the
 * arguments alone, and builds the arrow picture, the only state kept between calls.
 */
#include "skin/core/combo_layout.hpp"

namespace skin::core {

RectF ComboArrowRect(const Rect& button, int image_width, int image_height) {
  // Dividing as float keeps the half: a 14-pixel image in a 17-pixel button at x 80 starts at
  // 81.5.
  return {static_cast<float>(button.x) + static_cast<float>(button.width - image_width) / 2.0f,
          static_cast<float>(button.y) + static_cast<float>(button.height - image_height) / 2.0f,
          static_cast<float>(image_width), static_cast<float>(image_height)};
}

RectF ComboTextLayout(int width, int height) {
  return {2.0f, static_cast<float>(height - 12) / 2.0f, static_cast<float>(width - 17), static_cast<float>(height - 4)};
}

EdgeRect ComboListKeyArea(const EdgeRect& list) {
  return {list.left + 2, list.top + 2, list.right - 2, list.bottom - 2};
}

LineF ComboListSeparator(const EdgeRect& list) {
  const float y = static_cast<float>(list.top - 1);
  return {0.0f, y, static_cast<float>(list.right - list.left + 2), y};
}

const ComboArrowPixels& ComboDropArrowPixels() {
  // Built on the first call and shared by later ones, so the returned reference outlives the call.
  static const ComboArrowPixels pixels = [] {
    ComboArrowPixels p{};
    const Argb ink = ColorRefToArgb(MakeColorRef(152, 193, 214));
    constexpr int kTop = 4;  // five rows, centred
    for (int row = 0; row < 5; ++row) {
      // Each arm two pixels wide, stepping one pixel inward a row; they meet
      // in the last row.
      const int left = 2 + row, right = 11 - row;
      // Row 0 inks columns 2, 3, 10 and 11; in row 4 both arms fall on columns 6 and 7.
      for (int x : {left, left + 1, right - 1, right}) p[(kTop + row) * kComboArrowSize + x] = ink;
    }
    return p;
  }();
  return pixels;
}

}  // namespace skin::core
