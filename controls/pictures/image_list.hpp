#pragma once
// The image list: a row of small pictures cut out of one strip picture,
// each kept as its own PNG bytes with its width and height, numbered from
// 1. The skin cuts its check-box glyphs from the program's glyph strip
// with it. Portable: pictures go through the graphics layer; where a strip
// is cut is worked out from its pixels alone (the two cutting rules below).
//
// A strip is cut either at its separator columns (Load: the columns whose
// pixel in the strip's third row has the opaque separator colour; the
// column at the left edge is never one) or into cells of a fixed size
// (LoadCellsAcross, LoadCellsDown). A cell that reaches past the strip's
// edge keeps its full size in the list and holds the part of the strip
// inside the edge.
//
// Numbers outside 1..Count() answer an empty picture or 0 and change
// nothing. UI thread only, like the pictures it holds.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

// A colour as the system's COLORREF, 0x00BBGGRR.
using ColourRef = std::uint32_t;
inline constexpr ColourRef kSeparatorColour = 0xFF00FF;  // magenta

// A stretch of a strip along one axis.
struct StripCell {
  int start = 0, length = 0;
  friend bool operator==(const StripCell&, const StripCell&) = default;
};

// The cells of a strip whose separator row is `row` (its pixels as ARGB):
// every separator column closes the cell before it (which is empty when
// two separators stand side by side) and the rest after the last one is
// the last cell. Column 0 is never a separator. No pixels, no cells.
// Pixels are ARGB (0xAARRGGBB); only an opaque one separates.
std::vector<StripCell> CellsBetweenSeparators(std::span<const std::uint32_t> row, ColourRef separator);

// Cells of `size` from 0 while they start inside `extent`; none for a
// size below 1.
std::vector<StripCell> FixedCells(int extent, int size);

class ImageList {
 public:
  // Empties the list, then cuts `strip` at its separator columns. The new
  // count; 0 when `strip` is not a picture.
  int Load(std::string_view strip, std::optional<ColourRef> separator = std::nullopt);
  // Empties the list, then cuts `strip` into cells `cell_width` wide (or
  // `cell_height` high) from its left (top) edge. With `mark`, each cell
  // gets four magenta guide lines, two across and two down, one pixel
  // either side of its middle. The new count.
  int LoadCellsAcross(std::string_view strip, int cell_width, bool mark = false);
  int LoadCellsDown(std::string_view strip, int cell_height, bool mark = false);
  // Appends the cells of `strip` between its separator columns. The count.
  int SplitBySeparators(std::string_view strip);
  // Appends the picture as it is; the total width grows by its width. The
  // count (unchanged when `picture` is not one).
  int AddImage(std::string_view picture);
  // Removes picture `index`; the total width shrinks by its width. False
  // outside 1..Count().
  bool RemoveImage(int index);

  // A copy of picture `index`'s PNG bytes.
  std::string GetImageBytes(int index) const;
  int ImageWidth(int index) const;
  int ImageHeight(int index) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  // The last strip's width (or the sum of the added pictures' widths) and
  // the last strip's height.
  int TotalWidth() const { return total_width_; }
  int Height() const { return height_; }

 private:
  struct Entry {
    std::string png;
    int width = 0, height = 0;
  };
  enum class Axis { kAcross, kDown };
  int LoadFixedCells(std::string_view strip, int size, bool mark, Axis axis);
  void Empty();
  const Entry* At(int index) const;

  std::vector<Entry> entries_;
  int total_width_ = 0;
  int height_ = 0;
  ColourRef separator_ = kSeparatorColour;
};

}  // namespace controls
