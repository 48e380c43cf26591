#pragma once
// The glyph-drawn check box: the image list that cuts a picture strip into
// its cells, which cells a check box is drawn from in each look and frame
// of its click animation, and the animation's frames and pauses. Portable:
// pictures go through the graphics layer.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/core/colour.hpp"
#include "skin/core/radio_check.hpp"

namespace skin::core {

// The pieces of a strip between its separator columns: the columns whose
// pixel in the strip's row 2 has the separator colour (alpha aside). Pieces
// of no width (two separators side by side, one at an edge) are left out.
struct StripCell {
  int x = 0, width = 0;
  friend bool operator==(const StripCell&, const StripCell&) = default;
};
std::vector<StripCell> CutAtSeparators(std::span<const Argb> row, ColorRef separator);

inline constexpr ColorRef kStripSeparatorColor = 0xFF00FF;  // magenta

// Pictures cut from one strip, numbered from 1, each kept as PNG bytes.
class SkinImageList {
 public:
  // Empties the list and fills it with the cells of `strip` (a picture at
  // least three rows high; anything else leaves the list empty). The cell
  // count.
  int Clear(std::string_view strip, std::optional<ColorRef> separator = std::nullopt);
  // The PNG bytes of a cell; empty below 1 or past the last one.
  std::string GetImageBytes(int index) const;
  int Count() const { return static_cast<int>(images_.size()); }

 private:
  ColorRef separator_ = kStripSeparatorColor;
  std::vector<std::string> images_;
};

// The cells of the check-box strip.
enum CheckBoxGlyph : int {
  kGlyphNone = 0,
  kGlyphLargeMark = 1,
  kGlyphHoverBox = 2,
  kGlyphMark = 3,
  kGlyphSmallMark = 4,  // the mark again, drawn scaled down
  kGlyphBox = 5,
  kGlyphDisabledBox = 6,
};
inline constexpr float kGlyphCellWidth = 21;

// A frame of the click animation: none, or frame 0, 1, 3 or 4.
struct CheckBoxFrame {
  bool animating = false;
  int frame = 0;
};

// What a check box draws: the box, then (kGlyphNone: nothing) a mark over
// it at `mark_scale` of its size, centred on its cell.
struct CheckBoxPlan {
  CheckBoxGlyph box = kGlyphBox;
  CheckBoxGlyph mark = kGlyphNone;
  float mark_scale = 1;
  friend bool operator==(const CheckBoxPlan&, const CheckBoxPlan&) = default;
};
CheckBoxPlan PlanCheckBox(const ButtonLook& look, const CheckBoxFrame& frame = {});

// The click animation, played before the click changes the check: a
// checked box shrinks its mark to nothing, an unchecked one grows a mark
// that overshoots and settles. Four frames, a pause (ms) after each but
// the last.
struct ClickAnimation {
  std::array<int, 4> frames;
  std::array<int, 3> pauses_ms;
  friend bool operator==(const ClickAnimation&, const ClickAnimation&) = default;
};
constexpr ClickAnimation CheckBoxClickAnimation(bool checked_before) {
  return checked_before ? ClickAnimation{{1, 3, 4, 0}, {50, 45, 30}} : ClickAnimation{{4, 3, 1, 3}, {50, 45, 40}};
}

// Draws a glyph check box into the rectangle (left, top, width, height):
// its cells from `glyphs`, each at its natural size against the left edge
// and centred vertically, the text after the glyph.
void DrawGlyphCheckBox(graphics::GfxGraphics& g, float left, float top, float width, float height,
                       const ButtonLook& look, const CheckBoxFrame& frame, const ControlText& text,
                       const SkinImageList& glyphs);

}  // namespace skin::core
