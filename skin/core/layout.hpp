#pragma once
// Geometry of a skinned window and its painted controls: the caption
// height, the caption-button strip, the status bar and its items, the
// gradient bands of a composed background, and the parts of a radio button
// and a glyph check box. Portable: no window code. Rectangles are {x, y,
// width, height}; every real-to-whole conversion truncates toward zero.

#include <span>
#include <vector>

namespace skin::core {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const RectF&, const RectF&) = default;
};

// The width of a skinned window's frame once a window is skinned.
inline constexpr int kSkinFrameWidth = 3;
inline constexpr int kMinCaptionHeight = 25;

// A caption is never lower than its buttons need.
constexpr int CaptionHeight(int requested) { return requested < kMinCaptionHeight ? kMinCaptionHeight : requested; }

enum class CaptionButtonKind { kClose = 0, kMaximize = 1, kMinimize = 2, kMainMenu = 3, kHelp = 4, kCustom = 5 };

// The width a caption button counts in the strip (the close button 38, the
// others 26) and the width it is laid out with (the close button 40).
constexpr int CaptionButtonStripWidth(CaptionButtonKind kind) { return kind == CaptionButtonKind::kClose ? 38 : 26; }
constexpr int CaptionButtonLaidWidth(CaptionButtonKind kind) { return kind == CaptionButtonKind::kClose ? 40 : 26; }
inline constexpr int kCaptionButtonHeight = 18;
inline constexpr int kCaptionStripHeight = 22;

// The buttons a caption gets, left to right, from the window's features.
struct CaptionFeatures {
  bool help = false;
  bool main_menu = false;
  bool minimize = false;
  bool maximize = false;
  bool close = false;
};
std::vector<CaptionButtonKind> CaptionButtonKinds(const CaptionFeatures& features);

struct CaptionStrip {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const CaptionStrip&, const CaptionStrip&) = default;
};

// The strip when the window is skinned (before its first layout).
CaptionStrip InitialCaptionStrip(std::span<const CaptionButtonKind> buttons, int client_right);
// The strip laid against the client's right edge, and each button's
// rectangle in it.
struct CaptionLayout {
  CaptionStrip strip;
  std::vector<Rect> buttons;
};
CaptionLayout LayoutCaptionButtons(const CaptionStrip& strip, std::span<const CaptionButtonKind> buttons,
                                   int client_right);

// Status bar. An item of width kShareWidth takes an equal share of what the
// fixed items leave.
inline constexpr int kShareWidth = -1;
struct StatusBarLayout {
  Rect bar;
  std::vector<Rect> items;
};
// `widths` are the item widths; none given: one item over the whole bar.
StatusBarLayout BuildStatusBar(int height, std::span<const int> widths, bool items_given, bool framed, int client_right,
                               int client_bottom);
// Lays the bar out again for a new client size; fixed items keep the
// width they were built with.
void LayoutStatusBar(StatusBarLayout& layout, std::span<const int> widths, bool framed, int client_right,
                     int client_bottom);

// The two gradient bands painted over a composed background's edges.
struct BackgroundBands {
  int band = 0;
  bool right_side = true;
  float side_from = 0, side_to = 0;  // gradient ends along x (opaque end at the window side)
  Rect side_fill;
  float bottom_from = 0, bottom_to = 0;  // gradient ends along y
  Rect bottom_fill;
};
BackgroundBands ComposeBands(int width, int height, int band = -1, bool right_side = true);

// A radio button in the rectangle (l, t, w, h).
struct RadioGeometry {
  RectF circle;  // the button's circle
  RectF glow;    // the hover ring around it
  RectF inner;   // the white inner ring
  RectF dot;     // the check dot
  float text_x = 0;
};
RadioGeometry RadioButtonGeometry(float left, float top, float width, float height);

// A glyph check box: where a glyph cell w x h goes, scaled by `scale` (1
// natural, 0.6 / 0.5 the shrinking animation frame), and where the text
// starts after a glyph of width `glyph_width`.
RectF CheckGlyphPlace(float left, float top, float height, float w, float h, float scale = 1.0f);
constexpr float CheckBoxTextX(float left, float glyph_width) { return left + glyph_width - 4; }

}  // namespace skin::core
