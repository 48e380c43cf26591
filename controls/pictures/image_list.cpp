/*
 * Cuts a strip picture into cells and keeps each as PNG bytes with its size.
 * CellsBetweenSeparators or FixedCells first works out the stretches along one axis from plain
 * numbers, then CutOut copies each part and encodes it. Load and the fixed-cell loaders empty the
 * list first, whereas SplitBySeparators and AddImage append. Lookups and removal go through At,
 * which checks the 1-based number. The total width and height are stored beside the entries, so
 * code that changes the list has to keep them in step.
 */
#include "controls/pictures/image_list.hpp"

#include <algorithm>
#include <utility>

#include "graphics/gfx.hpp"

namespace controls {

namespace {

using graphics::GfxBitmap;

// The separator row: the third pixel row of a strip.
constexpr int kSeparatorRow = 2;
constexpr graphics::ARGB kGuideColour = 0xFFFF00FFu;

// Red and blue swap places, green stays, and alpha becomes 255: COLORREF 0x00FF0000 (blue) gives
// 0xFF0000FF.
constexpr graphics::ARGB OpaqueArgb(ColourRef colour) {
  return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

// The PNG bytes of `area` of `strip` (the part inside the strip), with the
// guide lines of a marked cell `cell_width` x `cell_height` drawn over it;
// empty when the area holds no pixel or the picture cannot be made.
std::string CutOut(GfxBitmap& strip, Area area, bool mark, int cell_width, int cell_height) {
  const int strip_width = static_cast<int>(strip.GetWidth()), strip_height = static_cast<int>(strip.GetHeight());
  // Only the right and bottom edges are clipped, so x and y must not be negative. A cell 16 wide
  // at 48 in a strip 50 wide is cut 2 wide; `area` is a copy, so the caller still records 16.
  area.width = std::min(area.width, strip_width - area.x);
  area.height = std::min(area.height, strip_height - area.y);
  // The cell between two neighbouring separators ends here without bytes, yet its caller still
  // adds an entry, so later cells keep their numbers.
  if (area.width <= 0 || area.height <= 0) return {};
  GfxBitmap piece;
  const graphics::GfxRectF rect{static_cast<float>(area.x), static_cast<float>(area.y),
                                static_cast<float>(area.width), static_cast<float>(area.height)};
  // GDI+ cannot draw on an indexed bitmap; the 32-bit copy takes the guide lines whatever the
  // strip's own format.
  if (!strip.CloneArea(rect, graphics::kPixelFormat32bppARGB, piece)) return {};
  if (mark) {
    graphics::GfxGraphics g;
    graphics::GfxPen pen;
    // When the graphics object or the pen cannot be made, the piece is still saved, without lines.
    if (g.FromImage(piece) && pen.Create(kGuideColour, 1)) {
      const float w = static_cast<float>(cell_width), h = static_cast<float>(cell_height);
      // Placed by the full cell size, not the clipped piece, so an overhanging cell has its lines
      // where its neighbours do, and some may fall outside it. Height 12 gives rows 5 and 7.
      for (int y : {cell_height / 2 - 1, cell_height / 2 + 1}) {
        g.DrawLine(pen, 0, static_cast<float>(y), w, static_cast<float>(y));
      }
      for (int x : {cell_width / 2 - 1, cell_width / 2 + 1}) {
        g.DrawLine(pen, static_cast<float>(x), 0, static_cast<float>(x), h);
      }
    }
  }
  return piece.SaveToBytes(graphics::kImageFormatPng);
}

}  // namespace

std::vector<StripCell> CellsBetweenSeparators(std::span<const std::uint32_t> row, ColourRef separator) {
  std::vector<StripCell> cells;
  if (row.empty()) return cells;
  const graphics::ARGB divider = OpaqueArgb(separator);
  const int width = static_cast<int>(row.size());
  int start = 0;
  // Starting at 1 leaves a separator colour in column 0 as part of the first cell.
  for (int x = 1; x < width; ++x) {
    if (row[static_cast<std::size_t>(x)] != divider) continue;
    // The separator column belongs to no cell. With separators at 3 and 4, {0, 3} is closed first,
    // then `start` is 4 and {4, 0} follows.
    cells.push_back({start, x - start});
    start = x + 1;
  }
  // Added even with length 0, so n separators give n + 1 cells.
  cells.push_back({start, width - start});
  return cells;
}

std::vector<StripCell> FixedCells(int extent, int size) {
  std::vector<StripCell> cells;
  // A size of 0 would never move `at` forward, and the loop below would not end.
  if (size < 1) return cells;
  for (int at = 0; at < extent; at += size) cells.push_back({at, size});
  return cells;
}

int ImageList::Load(std::string_view strip, std::optional<ColourRef> separator) {
  Empty();
  // The colour is kept, so later SplitBySeparators calls cut at it too, until the next Load.
  separator_ = separator.value_or(kSeparatorColour);
  return SplitBySeparators(strip);
}

int ImageList::SplitBySeparators(std::string_view strip) {
  GfxBitmap picture;
  // Nothing has been changed yet, so a strip that cannot be decoded leaves earlier entries and
  // sizes as they were.
  if (!picture.FromBytes(strip)) return Count();
  const int width = static_cast<int>(picture.GetWidth()), height = static_cast<int>(picture.GetHeight());
  total_width_ = width;
  height_ = height;
  // A strip lower than the separator row has no separators: one cell.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width), 0);
  // A lower strip keeps the row's zeros, which are transparent and so never equal the opaque
  // separator.
  if (height > kSeparatorRow) {
    for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = picture.GetPixel(x, kSeparatorRow);
  }
  for (const StripCell& cell : CellsBetweenSeparators(row, separator_)) {
    entries_.push_back({CutOut(picture, {cell.start, 0, cell.length, height}, false, 0, 0), cell.length, height});
  }
  return Count();
}

int ImageList::LoadCellsAcross(std::string_view strip, int cell_width, bool mark) {
  return LoadFixedCells(strip, cell_width, mark, Axis::kAcross);
}

int ImageList::LoadCellsDown(std::string_view strip, int cell_height, bool mark) {
  return LoadFixedCells(strip, cell_height, mark, Axis::kDown);
}

int ImageList::LoadFixedCells(std::string_view strip, int size, bool mark, Axis axis) {
  Empty();
  GfxBitmap picture;
  if (!picture.FromBytes(strip)) return 0;
  const int width = static_cast<int>(picture.GetWidth()), height = static_cast<int>(picture.GetHeight());
  total_width_ = width;
  height_ = height;
  const bool across = axis == Axis::kAcross;
  for (const StripCell& cell : FixedCells(across ? width : height, size)) {
    // The stretch lies along the cut axis; the other axis takes the strip's whole extent.
    const Area area = across ? Area{cell.start, 0, cell.length, height} : Area{0, cell.start, width, cell.length};
    entries_.push_back({CutOut(picture, area, mark, area.width, area.height), area.width, area.height});
  }
  return Count();
}

int ImageList::AddImage(std::string_view picture) {
  GfxBitmap image;
  if (!image.FromBytes(picture)) return Count();
  const int width = static_cast<int>(image.GetWidth());
  entries_.push_back({std::string(picture), width, static_cast<int>(image.GetHeight())});
  // height_ is left alone: it goes on describing the last strip.
  total_width_ += width;
  return Count();
}

bool ImageList::RemoveImage(int index) {
  const Entry* entry = At(index);
  if (!entry) return false;
  // The width has to be read before the erase, because `entry` points into the vector and the
  // later entries move down.
  total_width_ -= entry->width;
  entries_.erase(entries_.begin() + (index - 1));
  return true;
}

void ImageList::Empty() {
  entries_.clear();
  total_width_ = 0;
  height_ = 0;
}

// The pointer is good only until entries_ next changes.
const ImageList::Entry* ImageList::At(int index) const {
  if (index < 1 || index > Count()) return nullptr;
  return &entries_[static_cast<std::size_t>(index) - 1];
}

// An empty answer can also come from a valid number whose cell holds no pixel.
std::string ImageList::GetImageBytes(int index) const {
  const Entry* entry = At(index);
  return entry ? entry->png : std::string();
}

int ImageList::ImageWidth(int index) const {
  const Entry* entry = At(index);
  return entry ? entry->width : 0;
}

int ImageList::ImageHeight(int index) const {
  const Entry* entry = At(index);
  return entry ? entry->height : 0;
}

}  // namespace controls
