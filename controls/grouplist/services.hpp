#pragma once
// What the grouped list's core needs from the graphics layer and from its
// window, behind small interfaces: the window side implements them over
// the graphics layer and the window; tests give fixed ones.

#include <string_view>

#include "controls/grouplist/records.hpp"

namespace controls::grouplist {

struct TextFont {
  std::string_view name;
  float size = 0;  // em size in pixels
  int style = 0;   // bold 1, italic 2, underline 4, strikeout 8
};

struct SizeF {
  float width = 0;
  float height = 0;
};

// Measures the box a text takes in a font, wrapped to `width` when `wrap`.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual SizeF Measure(std::string_view text, const TextFont& font, float width, bool wrap) const = 0;
};

// The pictures: their sizes, and the grey copies of icons, which the
// window side makes and keeps.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // {0, 0} for bytes that hold no picture.
  virtual SizeF SizeOf(const Bytes& picture) const = 0;
  // A grey copy of a non-empty picture.
  virtual PictureId MakeGrey(const Bytes& picture) = 0;
};

// Where the core's changes go to be seen. RepaintList follows every
// change that may have moved rows (after the core's own layout pass) and
// every content change; RepaintRow draws one row alone (item 0 = the
// header) where only that row changed.
class ListView {
 public:
  virtual ~ListView() = default;
  virtual void RepaintList() = 0;
  virtual void RepaintRow(int group, int item) = 0;
};

}  // namespace controls::grouplist
