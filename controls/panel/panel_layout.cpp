/*
 * Turns sizes, sides and mode numbers into rectangles, lines and gradient ends, and steps animated
 * pictures through their frames, without touching a window. The inner area comes first, because
 * the picture is placed inside it. Values with no case of their own give an empty area, the
 * top-left spot or nullopt instead of an error. Animations live in 1-based records: adding one
 * sets its timer identifier, delays and first frame, and a tick then moves the current frame on
 * and yields the next wait.
 */
#include "controls/panel/panel_layout.hpp"

namespace controls {

Rect PanelInnerArea(int width, int height, int shadow_sides, int corner_size, bool nine_grid) {
  const int s = corner_size;
  // Decided before the sides are looked at, so with a nine-grid frame even a combination such as 5
  // keeps the whole client area.
  if (nine_grid) return {0, 0, width, height};
  switch (shadow_sides) {
    case shadow_side::kNone:
      return {0, 0, width, height};
    case shadow_side::kAll:
      return {s, s, width - 2 * s, height - 2 * s};
    case shadow_side::kTop:
      // Top and left shadows move the origin as well; bottom and right ones only shorten the area.
      return {0, s, width, height - s};
    case shadow_side::kBottom:
      return {0, 0, width, height - s};
    case shadow_side::kLeft:
      return {s, 0, width - s, height};
    case shadow_side::kRight:
      return {0, 0, width - s, height};
    default:
      return {};
  }
}

PicturePlacement PlaceBackgroundPicture(int mode, const Rect& inner, int pw, int ph) {
  const float x = static_cast<float>(inner.x), y = static_cast<float>(inner.y);
  const float w = static_cast<float>(inner.width), h = static_cast<float>(inner.height);
  const float fw = static_cast<float>(pw), fh = static_cast<float>(ph);
  const auto at = [fw, fh](float left, float top) { return PicturePlacement{{left, top, fw, fh}, false}; };
  switch (static_cast<PictureMode>(mode)) {
    case PictureMode::kTopRight:
      // A picture 120 wide in an area 100 wide would start at -20, so it stays at the left edge
      // instead.
      return pw < inner.width ? at(x + w - fw, y) : at(x, y);
    case PictureMode::kCentred:
      // From the client origin: the shadow band's offset is not added.
      return at((w - fw) / 2, (h - fh) / 2);
    case PictureMode::kStretched:
      return {{x, y, w, h}, false};
    case PictureMode::kTiled:
      return {{x, y, w, h}, true};
    case PictureMode::kBottomLeft:
      return at(x, y + h - fh);
    case PictureMode::kBottomRight:
      return at(x + w - fw, y + h - fh);
    case PictureMode::kBottomCentre:
      return at(x + (w - fw) / 2, y + h - fh);
    case PictureMode::kRightCentre:
      return at(x + w - fw, y + (h - fh) / 2);
    case PictureMode::kTopCentre:
      return at(x + (w - fw) / 2, y);
    case PictureMode::kLeftCentre:
      return at(x, y + (h - fh) / 2);
    // Mode 0 has no case of its own and lands here too.
    default:
      return at(x, y);
  }
}

std::optional<SeparatorGeometry> SeparatorOf(int shape, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (shape == static_cast<int>(PanelShape::kHorizontalSeparator)) {
    // A height of 20 puts the line at 10, the light line at 9 and the band from 8 to 12.
    return SeparatorGeometry{{0, h / 2 - 2, w, 4}, {0, h / 2, w, h / 2}, {0, h / 2 - 1, w, h / 2 - 1}, 100};
  }
  if (shape == static_cast<int>(PanelShape::kVerticalSeparator)) {
    return SeparatorGeometry{{w / 2 - 2, 0, 4, h}, {w / 2, 0, w / 2, h}, {w / 2 - 1, 0, w / 2 - 1, h}, 120};
  }
  return std::nullopt;
}

// Only the coordinates along the gradient's axis are set. Modes 2 and 4 swap the ends of 1 and 3.
std::optional<GlossGradient> GlossOf(int mode, const RectF& b) {
  switch (mode) {
    case 1:
      return GlossGradient{0, b.y, 0, b.y + b.height, false};
    case 2:
      return GlossGradient{0, b.y + b.height, 0, b.y, false};
    case 3:
      return GlossGradient{b.x, 0, b.x + b.width, 0, false};
    case 4:
      return GlossGradient{b.x + b.width, 0, b.x, 0, false};
    case 5:
      return GlossGradient{b.x, 0, b.x + b.width, 0, true};
    case 6:
      return GlossGradient{0, b.y, 0, b.y + b.height, true};
    default:
      return std::nullopt;
  }
}

std::vector<int> StoredFrameDelays(const std::vector<std::int32_t>& delays) {
  std::vector<int> stored;
  stored.reserve(delays.size());
  for (std::int32_t d : delays) stored.push_back(d == 0 ? kStandInDelay : d);
  return stored;
}

int FrameDelayMs(const PanelAnimation& animation, int frame) {
  // The picture may give fewer delays than frames, so both ends are checked: a stored 25 gives 250
  // ms, an unknown frame 70 ms.
  const bool known = frame >= 1 && frame <= static_cast<int>(animation.delays.size());
  return 10 * (known ? animation.delays[static_cast<std::size_t>(frame - 1)] : kStandInDelay);
}

AnimationTick StepAnimation(PanelAnimation& animation) {
  const int drawn = animation.current_frame;
  // Steps before the delay is read, because the wait belongs to the frame the next tick draws.
  animation.current_frame = NextFrame(drawn, animation.frame_count);
  return {drawn, FrameDelayMs(animation, animation.current_frame)};
}

void KeepFrameInRange(PanelAnimation& animation) {
  if (animation.current_frame < 1 || animation.current_frame > animation.frame_count) animation.current_frame = 1;
}

PanelAnimation* PanelAnimations::At(int index) {
  return Valid(index) ? &records_[static_cast<std::size_t>(index - 1)] : nullptr;
}
const PanelAnimation* PanelAnimations::At(int index) const {
  return Valid(index) ? &records_[static_cast<std::size_t>(index - 1)] : nullptr;
}

int PanelAnimations::Add(const std::string& bytes, const AnimationPicture& picture, int x, int y,
                         std::optional<int> width, std::optional<int> height, std::optional<int> index) {
  if (bytes.empty()) return -1;
  int chosen = 0;
  bool replaced = false;
  if (!index || records_.empty()) {
    for (int i = 1; i <= Count() && chosen == 0; ++i) {
      if (records_[static_cast<std::size_t>(i - 1)].removed) chosen = i;
    }
    if (chosen == 0) {
      // Appending can move the records, so a pointer from At must not be kept across Add.
      records_.emplace_back();
      chosen = Count();
    }
  } else {
    if (!Valid(*index)) return -1;
    chosen = *index;
    replaced = true;
  }
  PanelAnimation& r = records_[static_cast<std::size_t>(chosen - 1)];
  r.bytes = bytes;
  r.x = x;
  r.y = y;
  // The record still holds its former size here, which is what a replacement without sizes keeps.
  r.width = width.value_or(replaced ? r.width : picture.width);
  r.height = height.value_or(replaced ? r.height : picture.height);
  r.removed = false;
  r.paused = false;
  r.timer_id = AnimationTimerId(chosen);
  r.frame_count = picture.frame_count;
  r.delays = StoredFrameDelays(picture.delays);
  r.current_frame = 1;
  r.last_shown_frame = 0;
  return chosen;
}

}  // namespace controls
