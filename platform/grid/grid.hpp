#pragma once
// The advanced grid: the portable model behind the table control. The
// statistics tables write into it cell by cell, the table driver saves it
// as a table cache file and loads that file into the visible grid, and the
// Win32 view draws what it holds. Rows and columns count from 0.
//
// Conventions every operation follows:
// - A cell outside the grid is never touched: writes return false, reads
//   give the empty text or the default value.
// - Range operations take (first row, first column, last row, last column),
//   both corners inclusive, and are clamped to the grid: a range running
//   past the last row or column (or starting before 0) covers what lies
//   inside; a range with first > last, or wholly outside, covers nothing.
// - Numbers written into a cell become text at once: an integer reads back
//   as its decimal text, a single real as its shortest general form with
//   at most 6 significant digits, a double real with at most 13 (no
//   trailing zeros; a whole value has no decimal point).
// - Colours are COLORREF values, 0x00BBGGRR, kept as plain integers.
// - Text is GBK bytes, kept as given.
//
// The model is not synchronised: one thread at a time (the table builder
// or the UI, under the program's stop-and-wait rule).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace grid {

using ColourRef = std::uint32_t;

// Font style bits.
inline constexpr int kFontBold = 1;
inline constexpr int kFontItalic = 2;
inline constexpr int kFontUnderline = 4;
inline constexpr int kFontStrikeOut = 8;
inline constexpr int kFontStyleMask = 15;

enum class HorizontalAlignment : std::uint8_t { kLeft = 1, kCentre = 2, kRight = 3 };

// What a fresh or reset grid holds (the control's design state): no rows
// and no columns; each new cell empty, in the default font, left-aligned,
// black on the default background.
inline constexpr int kDefaultColumnWidth = 64;
inline constexpr int kDefaultRowHeight = 18;
inline constexpr std::string_view kDefaultFontName = "宋体";
inline constexpr int kDefaultFontHeight = 12;
inline constexpr ColourRef kDefaultTextColour = 0x000000;
inline constexpr ColourRef kDefaultBackColour = 0xFFFFFF;
inline constexpr ColourRef kDefaultFixedBackColour = 0xF0F0F0;

// Limits. A table has about 100 columns at most and a row per shown draw:
// a history of 8,819 draws that grows by about 350 a year. The cells leave
// room for 65,536 rows of 128 columns, decades of draws all shown at once;
// the limits also bound what a cache file may ask.
inline constexpr int kMaxRows = 1 << 20;
inline constexpr int kMaxColumns = 1 << 14;
inline constexpr int kMaxCells = 1 << 23;  // rows × columns
inline constexpr int kMaxExtent = 32767;   // column width, row height
inline constexpr int kMaxFontHeight = 1000;
inline constexpr int kMaxFontNames = 256;  // distinct names in use at once
inline constexpr std::size_t kMaxFontNameBytes = 255;

// A cell of one row with its text on a background colour of its own, as
// the statistics tables mark the columns a draw hits.
struct MarkedCell {
  int column = 0;
  std::string_view text;
  ColourRef back = 0;
};

struct CellRange {
  int first_row = 0;
  int first_column = 0;
  int last_row = 0;
  int last_column = 0;

  bool Contains(int row, int column) const {
    return row >= first_row && row <= last_row && column >= first_column && column <= last_column;
  }
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

// Outcome of loading a table cache file. On anything but kLoaded the grid
// is left exactly as it was.
enum class CacheLoadResult {
  kLoaded,
  kCannotRead,          // missing or unreadable file
  kNotACacheFile,       // empty, too short, too large or another kind of file
  kUnsupportedVersion,  // a cache file of a format version this build does not know
  kDamaged,             // truncated, corrupted or inconsistent content
};

class GridModel {
 public:
  GridModel();

  // Back to the design state (no rows, no columns, default colours).
  void Reset();

  // --- Shape -------------------------------------------------------------
  int RowCount() const { return rows_; }
  int ColumnCount() const { return columns_; }
  // Growing adds default cells (default height or width); shrinking drops
  // the cells beyond, cuts merged ranges back to the grid and lowers the
  // fixed counts to fit. False (and no change) for a negative count or one
  // beyond the limits.
  bool SetRowCount(int rows);
  bool SetColumnCount(int columns);

  // Fixed rows (at the top) and fixed columns (at the left) stay in place
  // when the view scrolls and are drawn on the fixed-cell background
  // colour. Clamped to 0 … the row or column count.
  int FixedRows() const { return fixed_rows_; }
  int FixedColumns() const { return fixed_columns_; }
  void SetFixedRows(int rows);
  void SetFixedColumns(int columns);
  bool IsFixedCell(int row, int column) const;

  // Deletes one row or column: the later ones move up or left by one with
  // everything they carry (text, colours, fonts, heights or widths, merged
  // ranges). A merged range over the deleted line shrinks by it, and one
  // that shrinks to a single cell is dissolved. Deleting a fixed row or
  // column lowers the fixed count. False for an index outside the grid.
  bool DeleteRow(int row);
  bool DeleteColumn(int column);
  // Deletes columns first..last, clamped to the grid, in one pass: the
  // same as deleting them one at a time. Returns how many were deleted.
  int DeleteColumns(int first, int last);

  // --- Sizes (pixels) ------------------------------------------------------
  int RowHeight(int row) const;  // 0 outside the grid
  int ColumnWidth(int column) const;
  // Clamped to 0 … kMaxExtent; false for a row or column outside the grid.
  bool SetRowHeight(int row, int height);
  bool SetColumnWidth(int column, int width);

  // --- Cell text -----------------------------------------------------------
  bool WriteCell(int row, int column, std::string_view text);
  bool WriteCell(int row, int column, int value);
  bool WriteCell(int row, int column, long long value);
  bool WriteCell(int row, int column, float value);   // 6 significant digits
  bool WriteCell(int row, int column, double value);  // 13 significant digits
  // Other arithmetic types (bool, char, unsigned, long) would pick an
  // overload by a silent conversion: cast to one of the above.
  template <class T>
    requires std::is_arithmetic_v<T>
  bool WriteCell(int row, int column, T value) = delete;

  // Writes the cells of row `row` as WriteCell and SetBackColour of each
  // cell would, in one call; a cell outside the grid is passed over.
  void WriteMarkedCells(int row, std::span<const MarkedCell> cells);

  // The cell's text, without a copy: the hit tests read the row-1 labels
  // back for every record and column. The view stays valid until that cell
  // is written again or the grid's shape changes (counts, deletion, reset,
  // load).
  std::string_view ReadCell(int row, int column) const;

  // --- Colours and fonts over a range (clamped) ----------------------------
  void SetBackColour(int first_row, int first_column, int last_row, int last_column, ColourRef colour);
  void SetTextColour(int first_row, int first_column, int last_row, int last_column, ColourRef colour);
  // False for a name longer than kMaxFontNameBytes, or when the grid
  // already uses kMaxFontNames other names.
  bool SetFontName(int first_row, int first_column, int last_row, int last_column, std::string_view name);
  // Heights outside 1 … kMaxFontHeight are refused (false).
  bool SetFontHeight(int first_row, int first_column, int last_row, int last_column, int height);
  // Style bits kFontBold … kFontStrikeOut; other bits are ignored.
  void SetFontStyle(int first_row, int first_column, int last_row, int last_column, int style);
  // A value outside the three alignments is refused (false).
  bool SetAlignment(int first_row, int first_column, int last_row, int last_column, HorizontalAlignment alignment);

  // Several of the settings above over one range in a single pass, as the
  // calls of the given ones would leave it; the others are kept. Refused
  // (false, no change) where one of those calls would refuse its value.
  struct RangeStyle {
    std::optional<std::string_view> font_name;
    std::optional<ColourRef> text_colour;
    std::optional<int> font_height;
    std::optional<int> font_style;
    std::optional<HorizontalAlignment> alignment;
  };
  bool SetStyle(int first_row, int first_column, int last_row, int last_column, const RangeStyle& style);

  // The colour the cell is drawn on: its own background colour when one
  // was set, else the fixed-cell background colour for a fixed cell, else
  // kDefaultBackColour.
  ColourRef BackColour(int row, int column) const;
  bool HasOwnBackColour(int row, int column) const;
  ColourRef TextColour(int row, int column) const;
  std::string_view FontName(int row, int column) const;
  int FontHeight(int row, int column) const;
  int FontStyle(int row, int column) const;
  HorizontalAlignment Alignment(int row, int column) const;

  ColourRef FixedBackColour() const { return fixed_back_colour_; }
  void SetFixedBackColour(ColourRef colour) { fixed_back_colour_ = colour; }

  // --- Merged ranges -------------------------------------------------------
  // Merges the (clamped) range into one cell shown with the text and style
  // of its top-left cell; the other cells keep their own content, hidden.
  // Merged ranges that overlap the new one are dissolved first, so merging
  // a single cell just dissolves what covered it. False when the clamped
  // range is empty.
  bool MergeCells(int first_row, int first_column, int last_row, int last_column);
  const std::vector<CellRange>& MergedRanges() const { return merges_; }
  std::optional<CellRange> MergedRangeAt(int row, int column) const;

  // --- Current cell (the view's position) -----------------------------------
  // (0, 0) in a fresh, reset or loaded grid; kept inside the grid when it
  // shrinks. Meaningless while the grid has no cell.
  int CurrentRow() const { return current_row_; }
  int CurrentColumn() const { return current_column_; }
  bool SetCurrentCell(int row, int column);

  // --- Table cache file (format in grid_cache.hpp) -------------------------
  // Saves atomically: an interrupted save leaves the old file or the new one.
  bool SaveToFile(const std::filesystem::path& file) const;
  // Replaces the whole grid with the saved one, current cell (0, 0); on any
  // failure the grid is unchanged.
  CacheLoadResult LoadFromFile(const std::filesystem::path& file);

  // Two grids are equal when they hold the same table: shape, fixed counts,
  // fixed-cell colour, sizes, merged ranges (in any order) and every cell's
  // text, colours, font and alignment. The current cell is not compared.
  friend bool operator==(const GridModel& a, const GridModel& b);

 private:
  friend class CacheCodec;

  // Everything but the text of one cell, 12 bytes. Trivial, so that new
  // cells can be laid out in bulk (see CellVector); Default() is a new
  // cell's style.
  struct CellStyle {
    ColourRef back;  // meaningful only with kOwnBack; 0 otherwise
    ColourRef text;
    std::uint16_t font_height;
    std::uint8_t font;  // index into font_names_
    std::uint8_t bits;

    static constexpr int kAlignShift = 4;
    static constexpr std::uint8_t kAlignMask = 0x30;
    static constexpr std::uint8_t kOwnBack = 0x40;

    static constexpr CellStyle Default() {
      return {0, kDefaultTextColour, kDefaultFontHeight, 0,
              static_cast<std::uint8_t>(static_cast<int>(HorizontalAlignment::kLeft) << kAlignShift)};
    }

    int Style() const { return bits & kFontStyleMask; }
    HorizontalAlignment Align() const { return static_cast<HorizontalAlignment>((bits & kAlignMask) >> kAlignShift); }
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
  };

  // One cell's text: up to kInline bytes in place, so that laying out,
  // clearing, moving and dropping cells costs no allocation and no work
  // per cell beyond copying its bytes; a longer text lies in spills_, the
  // cell holding its index there. Zero bytes are the empty text.
  struct CellText {
    static constexpr std::size_t kInline = 15;
    static constexpr std::uint8_t kSpilled = 0xFF;
    char bytes[kInline];
    std::uint8_t size;  // bytes in place, or kSpilled
  };
  static_assert(std::is_trivially_copyable_v<CellText> && sizeof(CellText) == 16);

  // The cells' storage: growing it leaves the new cells unconstructed, and
  // AddCells lays them out in bulk (a clear and doubling copies) instead of
  // one cell at a time; a table's header widens the frame's whole grid on
  // every build.
  template <class T>
  struct BulkAllocator : std::allocator<T> {
    static_assert(std::is_trivial_v<T>);
    template <class U>
    struct rebind {
      using other = BulkAllocator<U>;
    };
    BulkAllocator() = default;
    template <class U>
    BulkAllocator(const BulkAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };
  template <class T>
  using CellVector = std::vector<T, BulkAllocator<T>>;
  // Grows the cells to `cells`, the new ones empty in the default style.
  void AddCells(std::size_t cells);
  // Cells [first, last) back to new cells (their texts already released).
  void ClearCells(std::size_t first, std::size_t last);

  std::string_view TextOf(const CellText& cell) const;
  // Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as the first
  // and the last word, both read before either is written.
  template <class Word>
  static void CopyByTwoWords(char* to, const char* from, std::size_t n) {
    Word head;
    Word tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
  }
  // Inline: the rows and the summary rows write thousands of short texts
  // on every build. The text may be the cell's own, so every byte is read
  // before any is written; two overlapping words (or three bytes) cover
  // any length up to kInline without a call.
  void SetText(CellText& cell, std::string_view text) {
    const std::size_t n = text.size();
    if (n > CellText::kInline) {
      SpillText(cell, text);
      return;
    }
    ReleaseText(cell);
    const char* p = text.data();
    if (n >= 8) {
      CopyByTwoWords<std::uint64_t>(cell.bytes, p, n);
    } else if (n >= 4) {
      CopyByTwoWords<std::uint32_t>(cell.bytes, p, n);
    } else if (n > 0) {
      const char first = p[0];
      const char middle = p[n / 2];
      const char last = p[n - 1];
      cell.bytes[0] = first;
      cell.bytes[n / 2] = middle;
      cell.bytes[n - 1] = last;
    }
    cell.size = static_cast<std::uint8_t>(n);
  }
  void SpillText(CellText& cell, std::string_view text);  // a text longer than kInline
  // The cell is dropped or emptied: a spilled text's place is free again.
  void ReleaseText(CellText& cell) {
    if (cell.size == CellText::kSpilled) ReleaseSpill(cell);
  }
  void ReleaseSpill(CellText& cell);
  void ReleaseTexts(std::size_t first, std::size_t count);

  bool Inside(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  // Clamps a range to the grid; false when nothing is left.
  bool Clamp(int& first_row, int& first_column, int& last_row, int& last_column) const;
  template <class Change>
  void ForEachStyle(int first_row, int first_column, int last_row, int last_column, Change change);
  bool WriteFormatted(int row, int column, std::string_view text);
  int InternFontName(std::string_view name);
  void DropUnusedFontNames();
  void KeepCurrentCellInside();

  int rows_ = 0;
  int columns_ = 0;
  int fixed_rows_ = 0;
  int fixed_columns_ = 0;
  ColourRef fixed_back_colour_ = kDefaultFixedBackColour;
  // Cells row by row: texts and styles kept apart so that the range
  // operations walk only the compact style array.
  CellVector<CellText> texts_;
  // The texts longer than a cell holds, by index; a deque, so that a view
  // of one stays good while others are added. free_spills_ lists the
  // places no cell uses.
  std::deque<std::string> spills_;
  std::vector<std::uint32_t> free_spills_;
  CellVector<CellStyle> styles_;
  std::vector<int> row_heights_;
  std::vector<int> column_widths_;
  std::vector<CellRange> merges_;  // never overlapping, never a single cell
  std::vector<std::string> font_names_;  // [0] is kDefaultFontName
  int current_row_ = 0;
  int current_column_ = 0;
};

// Inline: the hit tests and the summary rows read cells back by the
// thousand on every build.
inline std::string_view GridModel::ReadCell(int row, int column) const {
  if (!Inside(row, column)) return {};
  return TextOf(texts_[Index(row, column)]);
}

inline std::string_view GridModel::TextOf(const CellText& cell) const {
  if (cell.size != CellText::kSpilled) return {cell.bytes, cell.size};
  std::uint32_t spill;
  std::memcpy(&spill, cell.bytes, sizeof spill);
  return spills_[spill];
}

}  // namespace grid
