#pragma once
// Drawing a grid model into a device context: shared by the grid control,
// its print preview and the printer. Everything here works in logical
// units of one grid pixel, so a scaled mapping mode (preview, printer)
// scales cells, lines and fonts alike.
//
// A grid is drawn as bands: runs of consecutive rows (or columns) laid one
// after another from a start position and shown only inside a clip span.
// The control uses a fixed band and a scrolling band in each direction,
// a printed page the repeated fixed band and the page's own rows.

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/grid/grid.hpp"
#include "platform/win32/gdi.hpp"

namespace gridview::detail {

// Edges of every row and column: rows[r] is the top of row r measured from
// the top of row 0, rows[RowCount()] the height of the whole grid; the
// same for columns. 64-bit: a million rows of the largest height do not
// fit into 32 bits.
struct Offsets {
  std::vector<std::int64_t> rows{0};
  std::vector<std::int64_t> columns{0};

  void Build(const grid::GridModel& grid);
  void BuildRows(const grid::GridModel& grid);
  void BuildColumns(const grid::GridModel& grid);
};

struct Band {
  int first = 0;
  int last = -1;       // no cells when last < first
  int origin = 0;      // position of the leading edge of `first`
  int clip_begin = 0;  // the band shows only [clip_begin, clip_end)
  int clip_end = 0;

  bool Empty() const { return last < first || clip_end <= clip_begin; }
};

// Position of the leading edge of cell `index` (any index of the grid,
// inside the band or not), clamped far outside any device surface.
int BandPosition(const Band& band, const std::vector<std::int64_t>& edges, int index);

// The cell of the band under `position`, or -1 outside its cells or clip.
int BandIndexAt(const Band& band, const std::vector<std::int64_t>& edges, int position);

// The cells of the band that meet [begin, end) inside its clip; false
// when there are none.
bool BandVisibleRange(const Band& band, const std::vector<std::int64_t>& edges, int begin, int end, int& first,
                      int& last);

inline constexpr COLORREF kGridLineColour = RGB(0xC0, 0xC0, 0xC0);
inline constexpr COLORREF kFixedGridLineColour = RGB(0x80, 0x80, 0x80);
// Where the control shows no cell (right of the last column, below the
// last row).
inline constexpr COLORREF kEmptyAreaColour = RGB(0xFF, 0xFF, 0xFF);

inline COLORREF ToColorRef(grid::ColourRef colour) { return static_cast<COLORREF>(colour & 0x00FFFFFFu); }

// Where a merged range that the band cuts (its first or last cells lie
// outside the band) places its text: over the whole range, as a scrolled
// view does (the text moves with the cells), or over the part the band
// shows, as a printed page does (every page a range reaches shows its text).
enum class MergedText { kOverWholeRange, kOverShownPart };

// Draws cells. Keeps the fonts it has made (there are a few per table)
// and its two line pens; fills with the DC brush, so no brush is made per
// colour or per cell.
class Painter {
 public:
  Painter() = default;
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws every cell of rows × columns that meets `clip`: background, grid
  // lines and text; a merged range once, over its whole extent, with the
  // text and style of its top-left cell.
  void PaintCells(HDC dc, const grid::GridModel& grid, const Offsets& offsets, const Band& rows,
                  const Band& columns, const RECT& clip, MergedText merged_text = MergedText::kOverWholeRange);

  // The font for a cell style; `width` the average character width of a
  // condensed font of that face, 0 for the face's own. `dc` is the context
  // being drawn in: when the cache is full it is emptied, and a font still
  // selected there must be let go of first.
  HFONT Font(HDC dc, std::string_view face, int height, int style, int width = 0);
  void Fill(HDC dc, const RECT& rect, COLORREF colour);

 private:
  struct Shown {
    int row;
    int column;
    RECT rect;
    RECT text;  // where its text is centred: the rect, or a merged range's part on the page
  };
  // What the DC holds already, so that a cell like the one before it
  // costs no further calls.
  struct TextState {
    HFONT font = nullptr;
    unsigned font_generation = 0;
    COLORREF colour = CLR_INVALID;
  };
  void PaintText(HDC dc, const grid::GridModel& grid, int row, int column, const RECT& cell, TextState& state);
  void FillBackgrounds(HDC dc, const grid::GridModel& grid);
  void DrawLines(HDC dc, const grid::GridModel& grid);
  HPEN Pen(COLORREF colour);

  // Reused from paint to paint.
  std::vector<grid::CellRange> merges_;
  std::vector<Shown> shown_;
  std::vector<POINT> line_points_;
  std::vector<DWORD> line_counts_;
  unsigned font_generation_ = 0;  // counts the times the font cache was emptied
  win32::Pen line_pen_;
  win32::Pen fixed_line_pen_;

  // A text wider than its box in the cell's font is drawn condensed: in the
  // widest narrower font of the same face and height in which it fits, so
  // that a figure is seen whole in a tight column. Never narrower than half
  // the face's width; a text that needs more is clipped. Selects the font
  // in `dc` and returns it, `size` the text's extent in it; nullptr when
  // the face has no narrower width.
  HFONT CondensedFont(HDC dc, std::string_view face, int height, int style, const std::wstring& text, int room,
                      SIZE& size);

  // Fonts by (GBK face, height, style bits, condensed width). Bounded: a
  // grid with very many distinct fonts only makes some again.
  std::map<std::tuple<std::string, int, int, int>, win32::Font, std::less<>> fonts_;
};

}  // namespace gridview::detail
