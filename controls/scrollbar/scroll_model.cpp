#include "controls/scrollbar/scroll_model.hpp"

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

constexpr float kEdge = 0.0000001f;

// The bar's own column within the host's right edge: one pixel short of it.
constexpr int kRightGap = 1;
// The arrows stand one pixel in from the bar's sides.
constexpr float kArrowInset = 1;
// Where the dragged thumb's top may go, from the bar's top and bottom.
constexpr int kDragTop = 16, kDragBottom = 13;

int Truncated(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

bool ScrollRect::Contains(float px, float py) const {
  return px - x >= -kEdge && px - (x + width) <= kEdge && py - y >= -kEdge && py - (y + height) <= kEdge;
}

PixelRect ToPixels(const ScrollRect& r) {
  const int left = Truncated(r.x), top = Truncated(r.y);
  return {left, top, left + Truncated(r.width), top + Truncated(r.height)};
}

void ScrollModel::Set(const ScrollParameters& p) {
  if (p.minimum) minimum_ = *p.minimum;
  if (p.maximum) maximum_ = *p.maximum;
  if (p.line_step) line_step_ = *p.line_step;
  if (p.page_step) page_step_ = *p.page_step;
  if (p.position) position_ = *p.position;
  if (p.wheel_step) wheel_step_ = *p.wheel_step;
  UpdateThumb();
}

void ScrollModel::SetPosition(int position) {
  position_ = position;
  UpdateThumb();
}

// The thumb follows a change of the track.
void ScrollModel::SetThumbHeight(float height) {
  thumb_.height = height;
  UpdateThumb();
}
void ScrollModel::SetBarHeight(float height) {
  bar_.height = height;
  UpdateThumb();
}

void ScrollModel::LayOut(int window_width, int border) {
  border_ = border;
  bar_.x = static_cast<float>(window_width - kScrollBarWidth - kRightGap - border);
  bar_.y = static_cast<float>(border + 2);
  bar_.width = kScrollBarWidth;
  const float arrow_width = bar_.width - 2 * kArrowInset;
  up_ = {bar_.x + kArrowInset, bar_.y, arrow_width, kScrollArrowHeight};
  down_ = {bar_.x + kArrowInset, bar_.y + bar_.height - (kScrollArrowHeight + 1), arrow_width, kScrollArrowHeight};
  thumb_.x = bar_.x + kArrowInset;
  thumb_.width = arrow_width;
}

int ScrollModel::Track() const { return Truncated(bar_.height - 2.0 * kScrollArrowHeight - thumb_.height); }

void ScrollModel::UpdateThumb() {
  // An empty range (maximum at or below the minimum), or a bar too short
  // for a track, leaves the thumb at the top of the track; a position set
  // outside the range draws it at the track's end.
  const int range = maximum_ - minimum_;
  const int offset = std::clamp(position_, minimum_, std::max(minimum_, maximum_)) - minimum_;
  const double moved = range > 0 ? std::floor(static_cast<double>(offset) * std::max(0, Track()) / range) : 0.0;
  thumb_.y = up_.y + up_.height + static_cast<float>(moved);
}

ScrollPart ScrollModel::HitTest(float x, float y) const {
  if (!shown_) return ScrollPart::kNowhere;
  if (thumb_.Contains(x, y)) return ScrollPart::kThumb;
  if (up_.Contains(x, y)) return ScrollPart::kUpArrow;
  if (down_.Contains(x, y)) return ScrollPart::kDownArrow;
  if (bar_.Contains(x, y)) return ScrollPart::kTrack;
  return ScrollPart::kNowhere;
}

ScrollAction ScrollModel::PressAction(ScrollPart part) {
  switch (part) {
    case ScrollPart::kThumb:
      return ScrollAction::kDrag;
    case ScrollPart::kUpArrow:
      return ScrollAction::kLineUp;
    case ScrollPart::kDownArrow:
      return ScrollAction::kLineDown;
    case ScrollPart::kTrack:
      return ScrollAction::kPage;
    case ScrollPart::kNowhere:
      break;
  }
  return ScrollAction::kNone;
}

bool ScrollModel::PagesForward(float y) const { return y - thumb_.y >= -kEdge; }

void ScrollModel::BeginDrag(int y) { drag_anchor_ = y; }

void ScrollModel::Drag(int y) {
  const float top = static_cast<float>(border_ + kDragTop);
  const float bottom = static_cast<float>(border_) + bar_.height - thumb_.height - kDragBottom;
  thumb_.y = std::max(top, std::min(thumb_.y + static_cast<float>(y - drag_anchor_), bottom));
  drag_anchor_ = y;
  // A bar too short for its thumb has no track to drag over.
  const int track = Track();
  if (track <= 0) return;
  const double range = static_cast<double>(maximum_) - minimum_ + 1;
  const int moved = minimum_ + Truncated(range / track * (thumb_.y - top));
  position_ = std::max(minimum_, std::min(moved, maximum_));
}

bool ScrollModel::Apply(ScrollAction action, int argument) {
  const bool forward = argument != 0;
  auto back = [this](int step) { position_ = std::max(position_ - step, minimum_); };
  auto ahead = [this](int step) { position_ = std::min(position_ + step, maximum_); };
  switch (action) {
    case ScrollAction::kDrag:
      Drag(argument);
      break;
    case ScrollAction::kLineUp:
      back(line_step_);
      break;
    case ScrollAction::kLineDown:
      ahead(line_step_);
      break;
    case ScrollAction::kPage:
      forward ? ahead(page_step_) : back(page_step_);
      break;
    case ScrollAction::kWheel:
      forward ? ahead(WheelStep()) : back(WheelStep());
      break;
    case ScrollAction::kNone:
      break;
  }
  if (action != ScrollAction::kDrag && action != ScrollAction::kNone) UpdateThumb();
  return position_ != minimum_ && position_ != maximum_;
}

}  // namespace controls
