#pragma once
// The skinned panel's arithmetic, apart from any window: where the shape
// lies inside the shadow band, where the background picture goes, where a
// separator's lines run, which way the gloss runs, and how an animated
// picture steps through its frames. Portable; rectangles are {x, y, width,
// height} in the panel's client pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin/core/layout.hpp"

namespace controls {

using skin::core::Rect;
using skin::core::RectF;

enum class PanelShape : int {
  kRectangle = 0,
  kRoundedRectangle = 1,
  kHorizontalSeparator = 2,
  kVerticalSeparator = 3,
  kEllipse = 4,  // any other value draws no outline figure
};

// The sides a soft shadow is painted on: one of these values, or a
// combination the panel does not paint (its inner area is then empty).
namespace shadow_side {
inline constexpr int kNone = 0;
inline constexpr int kTop = 1;
inline constexpr int kBottom = 2;
inline constexpr int kLeft = 4;
inline constexpr int kRight = 8;
inline constexpr int kAll = 15;
}  // namespace shadow_side

// Where the background picture goes; any other value is the top left.
enum class PictureMode : int {
  kTopLeft = 0,
  kTopRight = 1,
  kCentred = 2,
  kStretched = 3,
  kTiled = 4,
  kBottomLeft = 5,
  kBottomRight = 6,
  kBottomCentre = 7,
  kRightCentre = 8,
  kTopCentre = 9,
  kLeftCentre = 10,
};

// The shadow band's width, also the rounded rectangle's corner size.
inline constexpr int kDefaultCornerSize = 6;

// The part of the client area the shape takes: all of it with a nine-grid
// frame or without a shadow, less the band of `corner_size` on the shadow's
// sides; empty for sides the panel does not paint.
Rect PanelInnerArea(int width, int height, int shadow_sides, int corner_size, bool nine_grid);

// Where the background picture of pw x ph goes in the inner area: a
// rectangle it is drawn into (stretched when the size differs from its
// own), or a rectangle a texture of it tiles.
struct PicturePlacement {
  RectF where;
  bool tiled = false;
};
PicturePlacement PlaceBackgroundPicture(int mode, const Rect& inner, int pw, int ph);

struct LineF {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const LineF&, const LineF&) = default;
};
// A separator: the band its lines are clipped to, the line in the line
// colour, the white line beside it and the white line's alpha. Both lines
// run over the whole client width or height.
struct SeparatorGeometry {
  RectF band;
  LineF line;
  LineF light;
  int light_alpha = 0;
};
// nullopt for shapes that are no separator.
std::optional<SeparatorGeometry> SeparatorOf(int shape, int width, int height);

// The gloss gradient's two ends over the shape's bounds: colour 1 at
// `from`, colour 2 at `to`; `peak_in_middle` blends colour 2 in the middle
// and colour 1 at both ends. nullopt: no gloss.
struct GlossGradient {
  float from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  bool peak_in_middle = false;
};
std::optional<GlossGradient> GlossOf(int mode, const RectF& bounds);

// ---- Animated pictures ----------------------------------------------------

// A record's timer is its 1-based index times this.
inline constexpr int kAnimationTimerStep = 65536;
// A frame whose picture gives no delay (0, or none at all) waits this many
// hundredths of a second.
inline constexpr int kStandInDelay = 7;

constexpr std::int32_t AnimationTimerId(int index) { return static_cast<std::int32_t>(index) * kAnimationTimerStep; }
// The record a timer belongs to: the high 16 bits of the identifier's low
// 32, as a signed number.
constexpr int AnimationIndexOfTimer(std::uintptr_t id) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((static_cast<std::uint32_t>(id) >> 16) & 0xFFFFu));
}

// One animated picture on a panel.
struct PanelAnimation {
  std::string bytes;
  int x = 0, y = 0, width = 0, height = 0;
  std::int32_t timer_id = 0;
  int frame_count = 0;
  int current_frame = 1;    // 1-based: the frame the next tick draws
  std::vector<int> delays;  // hundredths of a second, one per frame
  int last_shown_frame = 0;  // 0-based: the last frame selected successfully
  bool paused = false;
  bool removed = false;  // skipped when painting, reused by the next addition
};

// The delays as a panel keeps them: a delay of 0 becomes the stand-in.
std::vector<int> StoredFrameDelays(const std::vector<std::int32_t>& delays);
// How long the 1-based frame shows, in milliseconds; the stand-in for a
// frame the picture gives no delay for.
int FrameDelayMs(const PanelAnimation& animation, int frame);
// The frame after `current`; after the last, the first.
constexpr int NextFrame(int current, int frame_count) { return current + 1 > frame_count ? 1 : current + 1; }

// One tick of a running animation: it draws the current frame, moves on to
// the next and waits that frame's delay.
struct AnimationTick {
  int drawn_frame = 0;
  int next_delay_ms = 0;
};
AnimationTick StepAnimation(PanelAnimation& animation);
// A resumed animation starts again at its current frame, or at the first
// when the current one is none of its frames.
void KeepFrameInRange(PanelAnimation& animation);

// The decoded facts of an animated picture.
struct AnimationPicture {
  int width = 0, height = 0;
  int frame_count = 0;
  std::vector<std::int32_t> delays;
};

// The panel's animated pictures, numbered from 1. Records are never taken
// out one by one: removing one marks it for reuse.
class PanelAnimations {
 public:
  int Count() const { return static_cast<int>(records_.size()); }
  bool Valid(int index) const { return index >= 1 && index <= Count(); }
  // nullptr for an index outside 1..Count().
  PanelAnimation* At(int index);
  const PanelAnimation* At(int index) const;

  // Adds or replaces a record; its index, or -1 (empty bytes; an index
  // given on a non-empty list that names no record). Without an index, or
  // on an empty list, the first removed record is reused, else one is
  // appended. Sizes not given are the picture's for a new or reused record
  // and the old ones for a replaced record. The record starts at frame 1,
  // neither paused nor removed.
  int Add(const std::string& bytes, const AnimationPicture& picture, int x, int y, std::optional<int> width,
          std::optional<int> height, std::optional<int> index);
  void Clear() { records_.clear(); }

 private:
  std::vector<PanelAnimation> records_;
};

}  // namespace controls
