#pragma once
// The custom scroll bar's state and arithmetic, apart from its window: the
// range and steps, where its parts lie in the host window, which part a
// point is over, and what each user action does to the position and the
// thumb. Portable; the window side is scroll_bar.hpp.
//
// The bar is vertical and 17 pixels wide at the right edge of its host,
// inside the host's border: an up arrow at the top and a down arrow at the
// bottom (15 pixels high each), the thumb between them, the track the rest.
// The position runs from the minimum to the maximum; the thumb's top moves
// over the track (the bar's height less the arrows and the thumb) in
// proportion.

#include <optional>

namespace controls {

// A rectangle of floats (x, y, width, height).
struct ScrollRect {
  float x = 0, y = 0, width = 0, height = 0;
  // Both edges count as inside.
  bool Contains(float px, float py) const;
  friend bool operator==(const ScrollRect&, const ScrollRect&) = default;
};

// A rectangle in whole pixels {left, top, right = left + width, bottom =
// top + height}, fractions cut off.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
PixelRect ToPixels(const ScrollRect& r);

enum class ScrollPart : int { kNowhere = -1, kThumb = 1, kTrack = 2, kUpArrow = 3, kDownArrow = 4 };

// What a user action does: drag the thumb, step a line up or down, a page
// or a wheel notch back or forward.
enum class ScrollAction : int { kNone = 0, kDrag = 1, kLineUp = 2, kLineDown = 3, kPage = 4, kWheel = 5 };

// The values a caller may set at once; what is not given stays.
struct ScrollParameters {
  std::optional<int> minimum{}, maximum{}, line_step{}, page_step{}, position{}, wheel_step{};
};

inline constexpr int kScrollBarWidth = 17;
inline constexpr int kScrollArrowHeight = 15;
inline constexpr int kDefaultThumbHeight = 30;

class ScrollModel {
 public:
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Position() const { return position_; }
  int LineStep() const { return line_step_; }
  int PageStep() const { return page_step_; }
  // A wheel notch moves by a line unless a wheel step of its own was set.
  int WheelStep() const { return wheel_step_.value_or(line_step_); }

  // Sets what is given; the thumb follows.
  void Set(const ScrollParameters& parameters);
  // Sets the position as it is (not kept within the range); the thumb
  // follows, drawn within the track.
  void SetPosition(int position);
  void SetThumbHeight(float height);
  void SetBarHeight(float height);

  // Places the bar at the right edge of a host window `window_width` wide
  // whose border is `border` pixels: the bar's x, y and width and the
  // arrows; the bar's height is SetBarHeight's, the thumb's top
  // UpdateThumb's.
  void LayOut(int window_width, int border);
  // The thumb's top from the position.
  void UpdateThumb();

  const ScrollRect& Bar() const { return bar_; }
  const ScrollRect& Thumb() const { return thumb_; }
  const ScrollRect& UpArrow() const { return up_; }
  const ScrollRect& DownArrow() const { return down_; }

  // A hidden bar has no parts under any point.
  void SetShown(bool shown) { shown_ = shown; }
  bool Shown() const { return shown_; }

  // The part under (x, y): the thumb and the arrows before the track
  // around them.
  ScrollPart HitTest(float x, float y) const;
  // What a press on a part starts.
  static ScrollAction PressAction(ScrollPart part);
  // Whether a press on the track at height y pages forward: at or below
  // the thumb's top.
  bool PagesForward(float y) const;

  // A thumb drag starts with the pointer at height y.
  void BeginDrag(int y);
  // One step of an action: a drag to pointer height `argument`, or a page
  // or wheel notch back (`argument` 0) or forward (any other). The
  // position stays within the range. True when it lies strictly between
  // the minimum and the maximum afterwards.
  bool Apply(ScrollAction action, int argument);

 private:
  // The travel of the thumb's top: the bar less the arrows and the thumb.
  int Track() const;
  void Drag(int y);

  int minimum_ = 1, maximum_ = 100, position_ = 1, line_step_ = 1, page_step_ = 10;
  std::optional<int> wheel_step_;
  int border_ = 0;
  int drag_anchor_ = 0;
  bool shown_ = true;
  ScrollRect bar_, thumb_{0, 0, 0, kDefaultThumbHeight}, up_, down_;
};

}  // namespace controls
