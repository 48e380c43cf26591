/*
 * Turns an edit box's style bits into a border kind, and that kind plus the focus and hover state
 * into the rectangles to stroke; nothing is kept between calls.
 */
#include "skin/core/edit_layout.hpp"

namespace skin::core {

namespace {

constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr std::uint32_t kWsExDlgModalFrame = 0x1, kWsExWindowEdge = 0x100, kWsExClientEdge = 0x200;

}  // namespace

EditBorderKind EditBorderKindOf(std::uint32_t style, std::uint32_t ex_style) {
  // Tested first, so a box with both this bit and an edge style counts as kPlain and gets no hover
  // look.
  if (style & kWsBorder) return EditBorderKind::kPlain;
  if (ex_style & (kWsExDlgModalFrame | kWsExWindowEdge | kWsExClientEdge)) return EditBorderKind::kEdge;
  return EditBorderKind::kNone;
}

Argb ControlFrameArgb(const FrameColourProperties& p, int default_alpha) {
  if (p.custom == 1) return ColorRefToArgb(p.custom_color, static_cast<std::uint8_t>(p.custom_alpha));
  return ControlTint(p.color, p.alpha, default_alpha);
}

std::vector<BorderLine> EditBorderLines(EditBorderKind kind, bool focused, bool hovered, int width, int height,
                                        ColorRef accent) {
  if (kind == EditBorderKind::kNone) return {};
  const RectF outer{0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1)};
  if (hovered && kind == EditBorderKind::kEdge) {
    return {{outer, ColorRefToArgb(0xFFFFFF, 60)},
            {outer, ColorRefToArgb(accent, 90)},
            {{1, 1, static_cast<float>(width - 3), static_cast<float>(height - 3)}, ColorRefToArgb(accent, 180)}};
  }
  // A hovered plain border also ends here. With width 100 the rectangle spans 0 to 99, which keeps
  // the pen on the last column.
  return {{outer, focused ? ColorRefToArgb(accent, 180) : ColorRefToArgb(0, 80)}};
}

}  // namespace skin::core
