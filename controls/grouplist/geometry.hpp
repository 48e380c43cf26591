#pragma once
// Plain geometry of the grouped list: integer rectangles in client pixels
// and the float boxes the layout works in.

#include <cmath>

namespace controls::grouplist {

// {left, top, right, bottom}; a point on any of the four edges lies inside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  bool operator==(const Rect&) const = default;
};

// {x, y, width, height} as the layout computes it.
struct FloatBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool operator==(const FloatBox&) const = default;
};

// Geometry is computed in floating point and stored truncated toward zero;
// a value out of the integer range (or not a number) is stored as 0.
inline int Truncate(double value) {
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(std::trunc(value));
}

}  // namespace controls::grouplist
