#pragma once
// The records of the grouped list: groups with their header and items,
// the cells every row holds for each column after the first, the small
// elements of a row or cell, badges and columns.
//
// Everything is held by value, so a copy of a record (or of the whole
// list) owns all of its texts, pictures and lists and shares nothing with
// its source. Lists are indexed from 1 at every interface; the vectors
// below are indexed from 0.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/grouplist/geometry.hpp"

namespace controls::grouplist {

// A picture file's bytes (PNG in practice), as the graphics layer loads it.
using Bytes = std::string;
// A colour as COLORREF 0x00BBGGRR; answers use -1 for "none".
using Colour = std::int32_t;

// A picture the window side made and keeps (a grey copy of an icon); the
// core only remembers which one. 0 = none.
struct PictureId {
  std::uint64_t value = 0;

  bool empty() const { return value == 0; }
  bool operator==(const PictureId&) const = default;
};

// The fonts' names default to this (GBK bytes, like every text here).
inline constexpr const char* kDefaultFontName = "宋体";
inline constexpr float kDefaultFontSize = 12;

// Element alignments 3 to 6 dock the element beside a text line of its
// row instead of placing it in the line of elements.
enum DockPlace : int {
  kFirstLineLeft = 3,
  kFirstLineRight = 4,
  kSecondLineLeft = 5,
  kSecondLineRight = 6,
};

inline bool IsDocked(int alignment) { return alignment >= kFirstLineLeft && alignment <= kSecondLineRight; }

// Element styles.
enum ElementStyle : int {
  kTextWithIcon = 0,
  kButton = 1,
  kPicture = 2,  // drawn from the four state pictures
};

struct ElementRecord {
  Bytes icon;
  PictureId grey_icon;  // drawn instead of the icon while greyed
  std::string text;
  bool present = false;  // false only in the blank entry a new list holds
  int width = 0;
  int height = 0;
  bool auto_width = false;  // no width was given: the row layout sizes it
  bool auto_height = false;
  bool hot = false;
  bool pressed = false;
  bool greyed = false;
  int style = kTextWithIcon;
  std::array<Bytes, 4> pictures;  // normal, hot, pressed, greyed
  bool multi_line = false;
  std::string tag;  // the caller's own text, never drawn
  Colour accent = 0;
  Colour text_colour = 0;
  Colour greyed_text_colour = 0;
  int alignment = 0;  // 1 start, 2 end, 3..6 docked, other centre
  bool hover_highlight = false;
  // The window side draws a header's own picture elements as a nine-grid
  // cut from the four pictures; the core says when it is to be cut anew.
  bool nine_grid_loaded = false;
  Rect rect;  // written by the element layout
};

// The element holders of the four dock places, each a 1-based index into
// the element list, 0 = free.
struct DockPlaces {
  int first_left = 0;
  int first_right = 0;
  int second_left = 0;
  int second_right = 0;

  // `place` is one of 3..6.
  int& At(int place);
  int At(int place) const { return const_cast<DockPlaces*>(this)->At(place); }
};

// One element list with what belongs to it: a row's column-1 elements or
// a cell's elements.
struct ElementLine {
  std::vector<ElementRecord> elements;
  // Where the line sits in its container: along a row (1 start, 2 end,
  // other centre) or down a cell (1 top, 2 bottom, other centre).
  int alignment = 0;
  DockPlaces docks;

  // A new list holds one blank element.
  static ElementLine Fresh();
  int count() const { return static_cast<int>(elements.size()); }
  // nullptr outside 1..count().
  ElementRecord* At(int element);
  const ElementRecord* At(int element) const;
};

struct CellRecord {
  FloatBox box;  // written by the layout
  Bytes picture;
  std::string caption;
  std::string second_text;
  Colour second_text_colour = 0;
  int caption_alignment = 0;       // near
  int caption_line_alignment = 1;  // centre
  Colour caption_colour = 0;
  std::string font_name = kDefaultFontName;
  float font_size = kDefaultFontSize;
  int font_style = 0;
  ElementLine elements = ElementLine::Fresh();
  FloatBox caption_box;  // measured text places, written by drawing
  FloatBox second_text_box;
};

struct Badge {
  Bytes picture;  // an empty picture is never drawn
  Rect rect;      // written by the badge layout
  std::string tip;
};

struct ItemRecord {
  std::string title;
  std::string note;
  std::string second_line;
  Bytes icon;
  bool hovered = false;
  bool selected = false;
  Rect rect;  // written by the layout
  PictureId grey_icon;  // built once, the first time the item is greyed
  bool greyed = false;
  std::vector<Badge> badges = {Badge{}};  // a new item holds one blank badge
  int hot_badge = 0;
  int previous_hot_badge = 0;
  Rect icon_rect;  // where the painter drew the icon
  FloatBox title_box;
  FloatBox second_line_box;
  std::vector<CellRecord> cells;
  ElementLine elements = ElementLine::Fresh();
};

struct GroupRecord {
  std::string caption;
  Bytes picture;
  std::string second_text;
  Rect header;       // written by the layout
  Rect glyph_place;  // written by the layout
  bool expanded = false;
  bool hovered = false;
  bool selected = false;
  std::vector<ItemRecord> items;
  std::vector<CellRecord> cells;
  Bytes collapsed_glyph;  // empty: the list's
  Bytes expanded_glyph;
  FloatBox caption_box;
  FloatBox second_text_box;
  Rect glyph_rect;  // where the painter drew the expander glyph
  ElementLine elements = ElementLine::Fresh();

  int item_count() const { return static_cast<int>(items.size()); }
  // nullptr outside 1..item_count().
  ItemRecord* Item(int item);
  const ItemRecord* Item(int item) const;
};

struct ColumnRecord {
  bool auto_width = true;  // the layout shares out the width
  int width = 0;
};

// An element by its place: column 1 is a row's own list, column c >= 2
// its cell c - 1; item 0 is the group header. All zero = none.
struct ElementRef {
  int column = 0;
  int group = 0;
  int item = 0;
  int element = 0;

  bool none() const { return column == 0 && group == 0 && item == 0 && element == 0; }
  bool operator==(const ElementRef&) const = default;
};

}  // namespace controls::grouplist
