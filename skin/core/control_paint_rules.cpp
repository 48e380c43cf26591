/*
 * Does the integer arithmetic of control painting from arguments alone; PanelLimits turns a
 * panel's packed size into limits that ClampChildRect can cut children at.
 */
#include "skin/core/control_paint_rules.hpp"

#include <algorithm>

namespace skin::core {

namespace {

// Halves rounded toward minus infinity: a window smaller than its client
// area and scroll bar puts the client area left of the window's edge.
int HalfDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

}  // namespace

EdgeRect ClampChildRect(EdgeRect r, const ChildLimits& limits) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  if (limits.set) {
    r.right = std::min(r.right, limits.right);
    r.bottom = std::min(r.bottom, limits.bottom);
  }
  // Must come after the limits: a child from 120 to 140 under a limit of 100 has its right edge
  // cut to 100, then raised to 120, which leaves it empty.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

EdgeRect ClientRectInWindow(int window_width, int window_height, int client_width, int client_height,
                            bool vertical_scroll, bool horizontal_scroll) {
  // With a bar, 100 - 79 - 17 leaves 4, so left is 2; a client width of 90 leaves -7, which halves
  // to -4.
  const int left = HalfDown(window_width - client_width - (vertical_scroll ? kScrollBarSize : 0));
  const int top = HalfDown(window_height - client_height - (horizontal_scroll ? kScrollBarSize : 0));
  return {left, top, left + client_width, top + client_height};
}

Argb ControlTint(ColorRef color, int alpha, int control_alpha) {
  // Only both being zero means unset, so black with a non-zero alpha stays black.
  if (color == 0 && alpha == 0) return ColorRefToArgb(0xFFFFFF, static_cast<std::uint8_t>(control_alpha & 0xFF));
  return ColorRefToArgb(color, static_cast<std::uint8_t>(alpha & 0xFF));
}

ChildLimits PanelLimits(std::uint32_t packed) {
  // The 16-bit casts restore the sign: 0xFFFF becomes -1, not 65535.
  return {true, static_cast<std::int16_t>(packed & 0xFFFF), static_cast<std::int16_t>(packed >> 16)};
}

}  // namespace skin::core
