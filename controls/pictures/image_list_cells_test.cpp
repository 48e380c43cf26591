// Where the image list cuts a strip: at its separator columns, and into
// cells of a fixed size.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "controls/pictures/image_list.hpp"

namespace controls {
namespace {

constexpr std::uint32_t kMagenta = 0xFFFF00FFu;
constexpr std::uint32_t kGrey = 0xFF808080u;

// A grey row with `separator` at the listed columns, which must lie in 0..width - 1.
std::vector<std::uint32_t> Row(int width, std::initializer_list<int> separators, std::uint32_t separator = kMagenta) {
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width), kGrey);
  for (int x : separators) row[static_cast<std::size_t>(x)] = separator;
  return row;
}

// The rows are made up as plain numbers, so no picture has to be decoded and GDI+ need not be
// started.
TEST(ImageListCells, CutAtTheOpaqueSeparatorColumns) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> row;
    std::vector<StripCell> cells;
  };
  // The glyph strip adds up as 6 * 21 cell columns + 5 separators = 131, so cells start 22 apart.
  // The transparent and near-magenta rows each differ from the separator in a single channel,
  // which shows that the whole ARGB value has to match.
  const Case cases[] = {
      {"the glyph strip: six cells 21 wide",
       Row(131, {21, 43, 65, 87, 109}),
       {{0, 21}, {22, 21}, {44, 21}, {66, 21}, {88, 21}, {110, 21}}},
      {"no separator: the whole strip", Row(40, {}), {{0, 40}}},
      {"column 0 is never a separator", Row(10, {0}), {{0, 10}}},
      {"column 0 and another", Row(10, {0, 4}), {{0, 4}, {5, 5}}},
      {"two side by side close an empty cell", Row(10, {3, 4}), {{0, 3}, {4, 0}, {5, 5}}},
      {"one at the right edge leaves an empty last cell", Row(10, {9}), {{0, 9}, {10, 0}}},
      {"a transparent magenta does not cut", Row(10, {5}, 0x00FF00FFu), {{0, 10}}},
      {"a half-transparent one neither", Row(10, {5}, 0x80FF00FFu), {{0, 10}}},
      {"near magenta does not cut", Row(10, {5}, 0xFFFE00FFu), {{0, 10}}},
      {"one pixel", Row(1, {}), {{0, 1}}},
      {"no pixels, no cells", {}, {}},
  };
  // The name tells which row failed, as the compared vectors do not say.
  for (const Case& c : cases) EXPECT_EQ(CellsBetweenSeparators(c.row, kSeparatorColour), c.cells) << c.name;

  // Another separator colour is given as COLORREF (0x00BBGGRR): blue.
  EXPECT_EQ(CellsBetweenSeparators(Row(10, {5}, 0xFF0000FFu), 0xFF0000), (std::vector<StripCell>{{0, 5}, {6, 4}}));
  // 0xFF0000 read as if it were already ARGB would be red, so this row would be cut if the red and
  // blue swap were lost.
  EXPECT_EQ(CellsBetweenSeparators(Row(10, {5}, 0xFFFF0000u), 0xFF0000), (std::vector<StripCell>{{0, 10}}))
      << "red is not blue";
}

TEST(ImageListCells, FixedCellsFromTheEdgeWhileTheyStartInside) {
  struct Case {
    int extent, size;
    std::vector<StripCell> cells;
  };
  // A start must be below the extent: 16 by 16 stops after one cell because 16 is not inside,
  // while 50 by 16 still gets the cell at 48.
  const Case cases[] = {
      {64, 16, {{0, 16}, {16, 16}, {32, 16}, {48, 16}}},
      {50, 16, {{0, 16}, {16, 16}, {32, 16}, {48, 16}}},  // the last reaches past the edge and counts
      {16, 16, {{0, 16}}},
      {10, 16, {{0, 16}}},
      {3, 1, {{0, 1}, {1, 1}, {2, 1}}},
      {0, 16, {}},
      {64, 0, {}},   // no size: no cell, and no endless cutting
      {64, -5, {}},
  };
  // Extent and size name the failing case.
  for (const Case& c : cases) EXPECT_EQ(FixedCells(c.extent, c.size), c.cells) << c.extent << " by " << c.size;
}

}  // namespace
}  // namespace controls
