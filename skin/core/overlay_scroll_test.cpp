// The overlay scroll bar's geometry and the arrow glyphs against the cases
// that fix them: part rectangles of both axes, the hit test's order and
// bounds, the painter's guards and shapes.
#include <gtest/gtest.h>

#include "skin/core/arrow_glyphs.hpp"
#include "skin/core/overlay_scroll_layout.hpp"

namespace skin::core {
namespace {

TEST(OverlayScroll, PartRectanglesFollowTheRealBar) {
  struct Case {
    ScrollAxis axis;
    int w, h;
    ScrollBarReading bar;
    OverlayPartRects parts;
  };
  const Case cases[] = {
      {ScrollAxis::kVertical, 17, 200, {17, 40, 90}, {{1, 1, 15, 17}, {1, 183, 15, 199}, {1, 40, 18, 90}}},
      {ScrollAxis::kVertical, 17, 34, {17, 17, 17}, {{1, 1, 15, 17}, {1, 17, 15, 33}, {1, 17, 18, 17}}},
      // The horizontal second arrow ends four pixels before the right edge.
      {ScrollAxis::kHorizontal, 300, 17, {17, 17, 60}, {{1, 1, 17, 15}, {283, 1, 296, 16}, {17, 1, 60, 18}}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayOutOverlayParts(c.axis, c.w, c.h, c.bar), c.parts) << c.w << "x" << c.h;
}

TEST(OverlayScroll, HitTestCountsBoundsAndPrefersTheFirstArrow) {
  const OverlayPartRects parts = LayOutOverlayParts(ScrollAxis::kVertical, 17, 200, {17, 17, 60});
  struct Case {
    int x, y;
    OverlayPart part;
  };
  const Case cases[] = {
      {1, 1, OverlayPart::kFirstArrow},    {15, 17, OverlayPart::kFirstArrow},  // bounds belong to the part
      {8, 17, OverlayPart::kFirstArrow},                                        // touching the thumb: the arrow wins
      {8, 18, OverlayPart::kThumb},        {18, 60, OverlayPart::kThumb},        {8, 61, OverlayPart::kNone},
      {8, 183, OverlayPart::kSecondArrow}, {15, 199, OverlayPart::kSecondArrow}, {8, 200, OverlayPart::kNone},
      {0, 0, OverlayPart::kNone},          {-1, 30, OverlayPart::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestOverlayParts(parts, c.x, c.y), c.part) << c.x << "," << c.y;

  // Never painted: three zero rectangles, so only the origin is a part.
  EXPECT_EQ(HitTestOverlayParts({}, 0, 0), OverlayPart::kFirstArrow);
  EXPECT_EQ(HitTestOverlayParts({}, 1, 0), OverlayPart::kNone);
  EXPECT_EQ(HitTestOverlayParts({}, 0, 1), OverlayPart::kNone);
}

TEST(OverlayScroll, PainterGuardsAndShapes) {
  struct Case {
    ScrollAxis axis;
    ScrollBarReading bar;
    bool paint, thumb;
  };
  const Case cases[] = {
      {ScrollAxis::kVertical, {17, 40, 90}, true, true},
      {ScrollAxis::kVertical, {0, 40, 90}, false, false},        // no arrow buttons
      {ScrollAxis::kVertical, {17, 40, 40}, false, false},       // no thumb: the last picture stays
      {ScrollAxis::kVertical, {17, 40, 90, true}, true, false},  // disabled: no thumb
      {ScrollAxis::kVertical, {17, 0, 0, true}, true, false},    // disabled without a thumb: track and arrows
      {ScrollAxis::kHorizontal, {17, 40, 40}, true, false},      // track and arrows, never a thumb of no length
      {ScrollAxis::kHorizontal, {0, 40, 90}, false, false},
      {ScrollAxis::kHorizontal, {17, 40, 90, true}, true, false},
  };
  for (const Case& c : cases) {
    const OverlayShapes s = LayOutOverlayShapes(c.axis, 17, 200, c.bar, 14, 14);
    EXPECT_EQ(s.paint, c.paint) << c.bar.line_button << " " << c.bar.thumb_start << "-" << c.bar.thumb_end;
    EXPECT_EQ(s.thumb, c.thumb) << c.bar.line_button << " " << c.bar.thumb_start << "-" << c.bar.thumb_end;
  }

  const OverlayShapes v = LayOutOverlayShapes(ScrollAxis::kVertical, 18, 200, {17, 40, 90}, 14, 14);
  EXPECT_EQ(v.thumb_path, (RectF{1.5f, 40, 14, 49}));  // the half is kept
  EXPECT_EQ(v.first_arrow, (RectF{1, 1, 14, 15}));
  EXPECT_EQ(v.second_arrow, (RectF{1, 183, 14, 15}));
  EXPECT_FLOAT_EQ(v.first_glyph.x, 1);
  EXPECT_FLOAT_EQ(v.first_glyph.y, 2);
  EXPECT_FLOAT_EQ(v.second_glyph.y, 185);
  EXPECT_FLOAT_EQ(v.thumb_to.x, 15);

  const OverlayShapes h = LayOutOverlayShapes(ScrollAxis::kHorizontal, 300, 17, {17, 40, 90}, 14, 14);
  EXPECT_EQ(h.thumb_path, (RectF{40, 1, 49, 14}));
  EXPECT_EQ(h.second_arrow, (RectF{283, 1, 15, 14}));
  EXPECT_FLOAT_EQ(h.first_glyph.x, 1);
  EXPECT_FLOAT_EQ(h.second_glyph.x, 284);
  EXPECT_FLOAT_EQ(h.first_glyph.y, 1);
  EXPECT_FLOAT_EQ(h.second_to.y, 15);
}

TEST(OverlayScroll, PackedPointsAreSigned) {
  struct Case {
    long long packed;
    int x, y;
  };
  const Case cases[] = {{0x00200010, 16, 32}, {0xFFFFFFFF, -1, -1}, {0x8000FFFE, -2, -32768}, {0x7FFF0000, 0, 32767}};
  for (const Case& c : cases) {
    const PackedPoint p = UnpackPoint(c.packed);
    EXPECT_EQ(p.x, c.x) << c.packed;
    EXPECT_EQ(p.y, c.y) << c.packed;
  }
}

TEST(ArrowGlyphs, ChevronsAreTwoPixelsThickFiveDeepAndMirrored) {
  int covered = 0;
  for (int y = 0; y < kArrowGlyphSize; ++y) {
    for (int x = 0; x < kArrowGlyphSize; ++x) {
      const bool down = ArrowGlyphCovers(ArrowDirection::kDown, x, y);
      covered += down;
      EXPECT_EQ(down, ArrowGlyphCovers(ArrowDirection::kDown, 13 - x, y)) << x << "," << y;  // symmetric
      EXPECT_EQ(down, ArrowGlyphCovers(ArrowDirection::kUp, x, 13 - y)) << x << "," << y;
      EXPECT_EQ(down, ArrowGlyphCovers(ArrowDirection::kRight, y, x)) << x << "," << y;
      EXPECT_EQ(down, ArrowGlyphCovers(ArrowDirection::kLeft, 13 - y, x)) << x << "," << y;
    }
  }
  EXPECT_EQ(covered, 18);  // four pixels a row, the tip row two
  for (int y = 0; y < kArrowGlyphSize; ++y) {
    bool any = false;
    for (int x = 0; x < kArrowGlyphSize; ++x) any = any || ArrowGlyphCovers(ArrowDirection::kDown, x, y);
    EXPECT_EQ(any, y >= 5 && y <= 9) << y;
  }
  EXPECT_TRUE(ArrowGlyphCovers(ArrowDirection::kDown, 6, 9));  // the tip points down
  EXPECT_FALSE(ArrowGlyphCovers(ArrowDirection::kDown, -1, 5));
  EXPECT_EQ(ArrowGlyphColor(ArrowDirection::kUp), MakeColorRef(152, 193, 214));
  EXPECT_EQ(ArrowGlyphColor(ArrowDirection::kRight), MakeColorRef(140, 182, 204));
}

}  // namespace
}  // namespace skin::core
