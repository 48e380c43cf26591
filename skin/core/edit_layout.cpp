#include "skin/core/edit_layout.hpp"

namespace skin::core {

namespace {

// Division by 2 rounded toward minus infinity.
constexpr int HalfDown(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr std::uint32_t kWsExDlgModalFrame = 0x1, kWsExWindowEdge = 0x100, kWsExClientEdge = 0x200;

}  // namespace

EdgeRect ClientRectInWindow(int window_width, int window_height, int client_width, int client_height, bool vscroll,
                            bool hscroll) {
  const int sv = vscroll ? kScrollBarThickness : 0, sh = hscroll ? kScrollBarThickness : 0;
  const int left = HalfDown(window_width - (client_width + sv)), top = HalfDown(window_height - (client_height + sh));
  return {left, top, left + client_width, top + client_height};
}

EditBorderKind EditBorderKindOf(std::uint32_t style, std::uint32_t ex_style) {
  if (style & kWsBorder) return EditBorderKind::kPlain;
  if (ex_style & (kWsExDlgModalFrame | kWsExWindowEdge | kWsExClientEdge)) return EditBorderKind::kEdge;
  return EditBorderKind::kNone;
}

Argb ControlFrameArgb(const FrameColourProperties& p, int default_alpha) {
  if (p.custom == 1) return ColorRefToArgb(p.custom_color, static_cast<std::uint8_t>(p.custom_alpha));
  if (p.color == 0 && p.alpha == 0) return ColorRefToArgb(0xFFFFFF, static_cast<std::uint8_t>(default_alpha));
  return ColorRefToArgb(p.color, static_cast<std::uint8_t>(p.alpha));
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
  return {{outer, focused ? ColorRefToArgb(accent, 180) : ColorRefToArgb(0, 80)}};
}

}  // namespace skin::core
