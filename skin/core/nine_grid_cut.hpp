#pragma once
// Where a nine-grid picture is cut and where its parts go. A picture marks
// its cuts with guide pixels (opaque magenta, exactly) in pixel row 1 for
// the columns and pixel column 1 for the rows; corners are drawn unscaled,
// edges and centre tiled. Portable: the picture is read through a callback.

#include <array>
#include <cstdint>
#include <functional>

#include "skin/core/layout.hpp"

namespace skin::core {

inline constexpr std::uint32_t kGuideArgb = 0xFFFF00FF;

// Part indices in their drawing order.
enum NineGridPart {
  kTopLeft = 0,
  kBottomLeft,
  kTopRight,
  kBottomRight,
  kLeftEdge,
  kTopEdge,
  kRightEdge,
  kBottomEdge,
  kCentre,
  kPartCount
};

struct NineGridCut {
  std::array<RectF, kPartCount> parts{};  // in picture pixels; zero when not computed
  bool whole = false;                     // no guides: drawn whole at its own size
  int width = 0, height = 0;
};

// `is_guide(x, y)` answers for pixels inside the picture only.
using GuideProbe = std::function<bool(int x, int y)>;
NineGridCut CutNineGrid(int width, int height, const GuideProbe& is_guide);

// A part narrower or lower than this is never drawn.
constexpr bool PartDrawn(const RectF& r) { return r.width > 1e-7f && r.height > 1e-7f; }

// The destination of each part drawn into (x, y, width, height): corners at
// their own size in the corners, edges and centre as the rectangles their
// tiles fill. A part that is not drawn has an empty destination.
std::array<RectF, kPartCount> NineGridDestinations(const NineGridCut& cut, float x, float y, float width, float height);

}  // namespace skin::core
