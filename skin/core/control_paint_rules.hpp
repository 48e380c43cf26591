#pragma once
// The arithmetic behind the control painting helpers: which part of a child
// window is left out of a control's paint, where a control's client area
// lies in its window, the tint laid over a control's background and the
// painted size a skinned panel reports. Portable: no window code.

#include <cstdint>

#include "skin/core/colour.hpp"

namespace skin::core {

// A rectangle by its edges, as the window system keeps them.
struct EdgeRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};

// How far the children of a control may reach into its paint. A control
// with limits cuts every child at them; a skinned control that is not a
// container has limits of zero, so none of its children is left out.
struct ChildLimits {
  bool set = false;
  int right = 0, bottom = 0;
};

// The part of a child (its rectangle in the control's client coordinates)
// that is left out of the control's paint: cut at the client origin and at
// the limits, never turned inside out.
EdgeRect ClampChildRect(EdgeRect child, const ChildLimits& limits);

// Whether a visible child is left out of the control's paint: a
// transparent child shows through unless the module makes controls
// transparent.
constexpr bool ExcludesChild(bool child_transparent, bool transparent_controls) {
  return !child_transparent || transparent_controls;
}

// The width of a standard scroll bar as the painters reserve it.
inline constexpr int kScrollBarSize = 17;

// The client area in window coordinates: centred in the window rectangle
// (window_width x window_height) after a vertical or horizontal scroll bar
// is taken off, halves rounded down.
EdgeRect ClientRectInWindow(int window_width, int window_height, int client_width, int client_height,
                            bool vertical_scroll, bool horizontal_scroll);

// The tint over a control's background: the control's own colour at its
// alpha (low byte), or, when it has neither, white at the module's control
// alpha.
Argb ControlTint(ColorRef color, int alpha, int control_alpha);

// A skinned panel reports its last painted client size packed as height in
// the high and width in the low 16 bits, each a signed number.
ChildLimits PanelLimits(std::uint32_t packed_size);
constexpr std::uint32_t PackPanelSize(int width, int height) {
  return (static_cast<std::uint32_t>(height & 0xFFFF) << 16) | static_cast<std::uint32_t>(width & 0xFFFF);
}

}  // namespace skin::core
